#pragma once
#include "platform/input_device.h"

namespace tapwright {

// SendInput and the keyboard layout of the calling thread.
class Win32InputDevice final : public InputDevice {
 public:
  std::uint32_t SendInput(std::span<const InputRecord> records) override;
  std::uint16_t MapVirtualKeyToScan(std::uint16_t vk) override;
  // Characters outside the Basic Multilingual Plane have no key: the layout answers per UTF-16 unit.
  std::int16_t KeyForCharacter(char32_t ch) override;
  bool IsUpperCaseCharacter(char32_t ch) override;
  KeyboardLayout LayoutOfThread(std::uint32_t thread) override;
  // Nothing for a character beyond the Basic Multilingual Plane, as above. A dead key is told by what the
  // layout makes of it with its modifiers, without changing the thread's keyboard state.
  std::optional<LayoutKey> KeyForCharacterOn(KeyboardLayout layout, char32_t ch) override;
  void SetCursorPosition(std::int32_t x, std::int32_t y) override;
  std::optional<ScreenPoint> CursorPosition() override;
  WindowRect VirtualScreen() override;
  void SendWheel(std::int32_t delta) override;
  // GetAsyncKeyState, which reads the physical mouse buttons: a left-handed setting does not swap them here.
  bool IsKeyDownNow(std::uint16_t vk) override;
  bool IsPrimaryButtonDownNow() override;
};

}  // namespace tapwright
