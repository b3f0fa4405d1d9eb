#include "platform/win32/win32_input_device.h"

#include <windows.h>

#include <iterator>
#include <vector>

namespace tapwright {
namespace {

static_assert(sizeof(void*) != 8 || sizeof(INPUT) == 40, "SendInput takes the 64-bit INPUT layout");

// INPUT holds a union, so only the part matching its type is filled. A time of 0 lets the system
// stamp the event.
INPUT ToInput(const InputRecord& record) {
  INPUT input{};
  if (record.type == InputType::kKeyboard) {
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = record.vk;
    input.ki.wScan = record.scan;
    input.ki.dwFlags = record.flags;
    input.ki.time = 0;
    input.ki.dwExtraInfo = static_cast<ULONG_PTR>(record.extraInfo);
  } else {
    input.type = INPUT_MOUSE;
    input.mi.dx = record.dx;
    input.mi.dy = record.dy;
    input.mi.mouseData = record.mouseData;
    input.mi.dwFlags = record.flags;
    input.mi.time = 0;
    input.mi.dwExtraInfo = static_cast<ULONG_PTR>(record.extraInfo);
  }
  return input;
}

// Guards the casts to WCHAR, which would cut 0x1F600 down to 0xF600, a different character.
constexpr bool InBasicPlane(char32_t ch) { return ch <= 0xFFFF; }

HKL ToHkl(KeyboardLayout layout) { return reinterpret_cast<HKL>(static_cast<ULONG_PTR>(layout.handle)); }

// ToUnicodeEx leaves the thread's dead-key state as it was (Windows 10 1607 and later).
constexpr UINT kKeepKeyboardState = 0x4;

bool IsDeadKey(UINT vk, std::uint8_t modifiers, HKL layout) {
  BYTE state[256]{};
  if (modifiers & kLayoutShift) state[VK_SHIFT] = 0x80;
  if (modifiers & kLayoutCtrl) state[VK_CONTROL] = 0x80;
  if (modifiers & kLayoutAlt) state[VK_MENU] = 0x80;
  WCHAR out[8];
  const UINT scan = MapVirtualKeyExW(vk, MAPVK_VK_TO_VSC, layout);
  return ToUnicodeEx(vk, scan, state, out, static_cast<int>(std::size(out)), kKeepKeyboardState, layout) < 0;
}

}  // namespace

std::uint32_t Win32InputDevice::SendInput(std::span<const InputRecord> records) {
  if (records.empty()) return 0;
  std::vector<INPUT> inputs;
  inputs.reserve(records.size());
  for (const InputRecord& record : records) inputs.push_back(ToInput(record));
  // All records go in one call, so other input cannot slip between them. The result is the number
  // inserted, which may be lower than asked.
  return ::SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

std::uint16_t Win32InputDevice::MapVirtualKeyToScan(std::uint16_t vk) {
  return static_cast<std::uint16_t>(MapVirtualKeyW(vk, MAPVK_VK_TO_VSC));
}

std::int16_t Win32InputDevice::KeyForCharacter(char32_t ch) {
  if (!InBasicPlane(ch)) return -1;
  // The low byte is the key and the high byte the shift state; -1 means no key, as above.
  return VkKeyScanExW(static_cast<WCHAR>(ch), GetKeyboardLayout(0));
}

bool Win32InputDevice::IsUpperCaseCharacter(char32_t ch) {
  return InBasicPlane(ch) && IsCharUpperW(static_cast<WCHAR>(ch));
}

KeyboardLayout Win32InputDevice::LayoutOfThread(std::uint32_t thread) {
  return {static_cast<std::uint64_t>(reinterpret_cast<ULONG_PTR>(GetKeyboardLayout(thread)))};
}

std::optional<LayoutKey> Win32InputDevice::KeyForCharacterOn(KeyboardLayout layout, char32_t ch) {
  if (!InBasicPlane(ch)) return std::nullopt;
  const HKL hkl = ToHkl(layout);
  const SHORT answer = VkKeyScanExW(static_cast<WCHAR>(ch), hkl);
  if (answer == -1) return std::nullopt;
  const auto vk = static_cast<std::uint16_t>(answer & 0xFF);
  const auto modifiers = static_cast<std::uint8_t>((answer >> 8) & 0xFF);
  return LayoutKey{vk, modifiers, IsDeadKey(vk, modifiers, hkl)};
}

void Win32InputDevice::SetCursorPosition(std::int32_t x, std::int32_t y) { ::SetCursorPos(x, y); }

std::optional<ScreenPoint> Win32InputDevice::CursorPosition() {
  POINT point{};
  if (!::GetCursorPos(&point)) return std::nullopt;
  return ScreenPoint{point.x, point.y};
}

// The origin can be negative when a monitor lies left of the primary one: left -1920 and width
// 3840 give right 1920.
WindowRect Win32InputDevice::VirtualScreen() {
  const int left = ::GetSystemMetrics(SM_XVIRTUALSCREEN);
  const int top = ::GetSystemMetrics(SM_YVIRTUALSCREEN);
  return {left, top, left + ::GetSystemMetrics(SM_CXVIRTUALSCREEN),
          top + ::GetSystemMetrics(SM_CYVIRTUALSCREEN)};
}

void Win32InputDevice::SendWheel(std::int32_t delta) {
  // The wheel field is a DWORD that carries a signed count; the cast keeps its bits.
  ::mouse_event(MOUSEEVENTF_WHEEL, 0, 0, static_cast<DWORD>(delta), static_cast<ULONG_PTR>(kOwnInputTag));
}

// The top bit means down at this moment; the other bits are ignored.
bool Win32InputDevice::IsKeyDownNow(std::uint16_t vk) { return (::GetAsyncKeyState(vk) & 0x8000) != 0; }

bool Win32InputDevice::IsPrimaryButtonDownNow() {
  return IsKeyDownNow(::GetSystemMetrics(SM_SWAPBUTTON) != 0 ? VK_RBUTTON : VK_LBUTTON);
}

}  // namespace tapwright
