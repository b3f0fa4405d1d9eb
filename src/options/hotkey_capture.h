#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/hotkeys.h"
#include "platform/shift_state.h"

namespace tapwright {

// 0 captures a hotkey (modifiers and a key) for RegisterHotKey; 1 captures one key alone and tells the left
// and right modifier keys apart, for keys held down during a recording.
enum class HotkeyEntryMode : std::int32_t { kHotkey = 0, kSingleKey = 1 };

// The shift state a modifier mask stands for.
std::int32_t ModifiersToShift(std::int32_t modifiers);

// What the key-name table says of a virtual-key code: its name (empty when it has none) and the code to keep,
// which is 0 for a modifier or Win key pressed alone.
struct HotkeyKeyName {
  std::string name;
  std::int32_t keyCode = 0;
};
HotkeyKeyName LookUpHotkeyKeyName(std::int32_t keyCode);

// The state of a hotkey entry box: the key code and modifier mask it captured and the text it shows. Every
// key-down replaces the whole previous capture.
class HotkeyEntry {
 public:
  // isKeyDown: whether a virtual key (0 to 255) is held at the moment of the key-down being captured.
  explicit HotkeyEntry(std::function<bool(std::int32_t vk)> isKeyDown);

  // A key-down in the box with its shift state (kShiftState* bits).
  void CaptureKey(std::int32_t keyCode, std::int32_t shift);

  std::int32_t KeyCode() const { return keyCode_; }
  std::int32_t Modifiers() const { return modifiers_; }
  const std::string& Text() const { return text_; }
  HotkeyEntryMode Mode() const { return mode_; }

  // Each stores 0 for a value out of range (negative too: no key code or mask below 0 exists) and then shows
  // the stored pair as if it had just been pressed, so writing the two in either order ends with its text.
  // Delete and BackSpace are the exception: written before their modifiers they count as pressed alone and
  // clear the key, so a host restoring a pair writes the modifiers first.
  void SetKeyCode(std::int32_t keyCode);
  void SetModifiers(std::int32_t modifiers);
  // Any non-zero value is the single-key mode. The text stays as it is.
  void SetMode(std::int32_t mode);
  // Replaces the shown text only.
  void SetText(std::string_view text);

 private:
  bool IsKeyDown(std::int32_t vk) const;
  void CaptureSingleKey(std::int32_t keyCode);
  void CaptureHotkey(std::int32_t keyCode, std::int32_t shift);
  void ShowStored();

  std::function<bool(std::int32_t)> isKeyDown_;
  std::int32_t keyCode_ = 0;
  std::int32_t modifiers_ = 0;
  HotkeyEntryMode mode_ = HotkeyEntryMode::kHotkey;
  std::string text_;
};

}  // namespace tapwright
