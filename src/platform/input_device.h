#pragma once
#include <cstdint>
#include <optional>
#include <span>

#include "platform/window_system.h"

namespace tapwright {

enum class InputType : std::uint32_t { kMouse = 0, kKeyboard = 1 };

// The extra information every input event Tapwright sends carries ("TPWR"), so that its hooks and its key
// poll can tell the program's own input from the user's.
inline constexpr std::uint64_t kOwnInputTag = 0x54505752;
inline constexpr bool IsOwnInput(std::uint64_t extraInfo) { return extraInfo == kOwnInputTag; }

// One synthetic input event, the fields of the platform's INPUT record that the program fills.
struct InputRecord {
  InputType type = InputType::kKeyboard;
  // Keyboard
  std::uint16_t vk = 0;
  std::uint16_t scan = 0;
  // Mouse
  std::int32_t dx = 0;
  std::int32_t dy = 0;
  std::uint32_t mouseData = 0;
  // Both
  std::uint32_t flags = 0;
  std::uint64_t extraInfo = kOwnInputTag;

  friend bool operator==(const InputRecord&, const InputRecord&) = default;
};

inline constexpr std::uint32_t kKeyEventExtendedKey = 0x1;
inline constexpr std::uint32_t kKeyEventKeyUp = 0x2;
// The record types the UTF-16 unit in scan and names no key (vk 0); the system delivers it as VK_PACKET.
inline constexpr std::uint32_t kKeyEventUnicode = 0x4;
inline constexpr std::uint32_t kMouseEventMove = 0x1;
inline constexpr std::uint32_t kMouseEventLeftDown = 0x2;
inline constexpr std::uint32_t kMouseEventLeftUp = 0x4;
inline constexpr std::uint32_t kMouseEventRightDown = 0x8;
inline constexpr std::uint32_t kMouseEventRightUp = 0x10;
inline constexpr std::uint32_t kMouseEventMiddleDown = 0x20;
inline constexpr std::uint32_t kMouseEventMiddleUp = 0x40;
inline constexpr std::uint32_t kMouseEventWheel = 0x800;
// With kMouseEventAbsolute: dx and dy are normalised over the virtual screen rather than the primary monitor.
inline constexpr std::uint32_t kMouseEventVirtualDesk = 0x4000;
inline constexpr std::uint32_t kMouseEventAbsolute = 0x8000;

// A keyboard layout as the system names it (an HKL): the language in the low 16 bits, the layout's keys in
// the high ones.
struct KeyboardLayout {
  std::uint64_t handle = 0;
  friend bool operator==(const KeyboardLayout&, const KeyboardLayout&) = default;
};

// The modifiers a layout names for a character (the high byte of VkKeyScanEx); Ctrl with Alt is AltGr.
inline constexpr std::uint8_t kLayoutShift = 0x1;
inline constexpr std::uint8_t kLayoutCtrl = 0x2;
inline constexpr std::uint8_t kLayoutAlt = 0x4;

// The key that types a character on a layout, with the modifiers held for it.
struct LayoutKey {
  std::uint16_t vk = 0;
  // kLayoutShift, kLayoutCtrl, kLayoutAlt, and any other state bit the layout reports (kana, for one).
  std::uint8_t modifiers = 0;
  // A dead key types nothing alone: it waits for the next key to make an accented letter of it.
  bool dead = false;
  friend bool operator==(const LayoutKey&, const LayoutKey&) = default;
};

// Keyboard and mouse injection, and what the keyboard layout says about keys and characters.
class InputDevice {
 public:
  virtual ~InputDevice() = default;
  // Returns how many records the system took, in order (SendInput).
  virtual std::uint32_t SendInput(std::span<const InputRecord> records) = 0;
  // Virtual-key code to scan code (MapVirtualKey, type 0).
  virtual std::uint16_t MapVirtualKeyToScan(std::uint16_t vk) = 0;
  // The active layout's key for a character: virtual key in the low byte, needed modifiers in the high byte,
  // -1 when no key types it (VkKeyScanEx).
  virtual std::int16_t KeyForCharacter(char32_t ch) = 0;
  virtual bool IsUpperCaseCharacter(char32_t ch) = 0;
  // The layout a thread types with (GetKeyboardLayout); thread 0 is the calling thread.
  virtual KeyboardLayout LayoutOfThread(std::uint32_t thread) = 0;
  // The key and modifiers that type ch on layout (VkKeyScanEx with that layout); nothing when no key does.
  virtual std::optional<LayoutKey> KeyForCharacterOn(KeyboardLayout layout, char32_t ch) = 0;
  // Screen coordinates (SetCursorPos).
  virtual void SetCursorPosition(std::int32_t x, std::int32_t y) = 0;
  // Screen coordinates (GetCursorPos); nothing when the system will not say (a secure desktop in front).
  virtual std::optional<ScreenPoint> CursorPosition() = 0;
  // The rectangle around every monitor, in screen coordinates (the virtual screen).
  virtual WindowRect VirtualScreen() = 0;
  // One wheel event; a positive delta turns away from the user (mouse_event with MOUSEEVENTF_WHEEL), tagged
  // as the program's own.
  virtual void SendWheel(std::int32_t delta) = 0;
  // Whether a key or mouse button (by virtual-key code) is down at this moment, whoever pressed it.
  virtual bool IsKeyDownNow(std::uint16_t vk) = 0;
  // Whether the button the user clicks with is down: the left one, or the right one when the user has
  // swapped them. IsKeyDownNow reads the buttons as they are built.
  virtual bool IsPrimaryButtonDownNow() = 0;
};

}  // namespace tapwright
