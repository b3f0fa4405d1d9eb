#pragma once
#include <cstdint>

// Windows' virtual-key codes, for the code that must not include <windows.h> and for its tests. Letters and
// digits are their upper-case characters ('A', '0'), as in Windows.
namespace tapwright::vk {

inline constexpr std::uint16_t kLeftButton = 0x01;
inline constexpr std::uint16_t kRightButton = 0x02;
inline constexpr std::uint16_t kCancel = 0x03;  // Break: Pause with Ctrl held
inline constexpr std::uint16_t kMiddleButton = 0x04;
inline constexpr std::uint16_t kXButton1 = 0x05;  // the side buttons
inline constexpr std::uint16_t kXButton2 = 0x06;
inline constexpr std::uint16_t kBackSpace = 0x08;
inline constexpr std::uint16_t kTab = 0x09;
inline constexpr std::uint16_t kReturn = 0x0D;
inline constexpr std::uint16_t kShift = 0x10;
inline constexpr std::uint16_t kControl = 0x11;
inline constexpr std::uint16_t kAlt = 0x12;
inline constexpr std::uint16_t kPause = 0x13;
inline constexpr std::uint16_t kEscape = 0x1B;
inline constexpr std::uint16_t kSpace = 0x20;
inline constexpr std::uint16_t kDelete = 0x2E;
inline constexpr std::uint16_t kLeftWin = 0x5B;
inline constexpr std::uint16_t kRightWin = 0x5C;
inline constexpr std::uint16_t kF1 = 0x70;
inline constexpr std::uint16_t kF2 = 0x71;
inline constexpr std::uint16_t kF3 = 0x72;
inline constexpr std::uint16_t kF5 = 0x74;
inline constexpr std::uint16_t kF6 = 0x75;
inline constexpr std::uint16_t kF7 = 0x76;
inline constexpr std::uint16_t kF8 = 0x77;
inline constexpr std::uint16_t kF9 = 0x78;
inline constexpr std::uint16_t kF10 = 0x79;
inline constexpr std::uint16_t kF11 = 0x7A;
inline constexpr std::uint16_t kF12 = 0x7B;
inline constexpr std::uint16_t kScrollLock = 0x91;
inline constexpr std::uint16_t kLeftShift = 0xA0;
inline constexpr std::uint16_t kRightShift = 0xA1;
inline constexpr std::uint16_t kLeftControl = 0xA2;
inline constexpr std::uint16_t kRightControl = 0xA3;
inline constexpr std::uint16_t kLeftAlt = 0xA4;
inline constexpr std::uint16_t kRightAlt = 0xA5;
inline constexpr std::uint16_t kHighest = 0xFF;

// The virtual-key code a setting, a hotkey or an event's key field holds: its low byte, as Windows reads it.
constexpr std::uint16_t KeyCodeOf(std::int64_t value) { return static_cast<std::uint16_t>(value & kHighest); }

// Shift, Ctrl and Alt, side-neutral or either side.
constexpr bool IsShiftCtrlOrAlt(std::uint16_t code) {
  return (code >= kShift && code <= kAlt) || (code >= kLeftShift && code <= kRightAlt);
}

}  // namespace tapwright::vk
