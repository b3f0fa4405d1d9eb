#include "platform/win32/win32_input_hooks.h"

#include <optional>
#include <utility>

namespace tapwright {
namespace {

// The counter as the hook is called, not the record's time: that is the system's tick count, which moves in
// steps of about 16 ms on Windows, too coarse for the waits between recorded lines. The hook runs as soon as
// the thread takes its next message, and the recorder keeps the thread free between its ticks.
std::int64_t CounterNow() {
  LARGE_INTEGER now{};
  QueryPerformanceCounter(&now);
  return now.QuadPart;
}

KeyHookEvent ToKeyEvent(WPARAM message, const KBDLLHOOKSTRUCT& key, std::int64_t timestamp) {
  KeyHookEvent event;
  event.vk = static_cast<std::uint16_t>(key.vkCode);
  event.scan = static_cast<std::uint16_t>(key.scanCode);
  event.keyUp = (key.flags & LLKHF_UP) != 0;
  event.extended = (key.flags & LLKHF_EXTENDED) != 0;
  event.altDown = (key.flags & LLKHF_ALTDOWN) != 0;
  event.systemKey = message == WM_SYSKEYDOWN || message == WM_SYSKEYUP;
  event.injected = (key.flags & LLKHF_INJECTED) != 0;
  event.extraInfo = key.dwExtraInfo;
  event.timestamp = timestamp;
  return event;
}

// Nothing for the mouse messages the program has no use for (the side buttons, the horizontal wheel).
std::optional<MouseHookAction> ToMouseAction(WPARAM message) {
  switch (message) {
    case WM_MOUSEMOVE: return MouseHookAction::kMove;
    case WM_LBUTTONDOWN: return MouseHookAction::kLeftDown;
    case WM_LBUTTONUP: return MouseHookAction::kLeftUp;
    case WM_RBUTTONDOWN: return MouseHookAction::kRightDown;
    case WM_RBUTTONUP: return MouseHookAction::kRightUp;
    case WM_MBUTTONDOWN: return MouseHookAction::kMiddleDown;
    case WM_MBUTTONUP: return MouseHookAction::kMiddleUp;
    case WM_MOUSEWHEEL: return MouseHookAction::kWheel;
    default: return std::nullopt;
  }
}

MouseHookEvent ToMouseEvent(MouseHookAction action, const MSLLHOOKSTRUCT& mouse, std::int64_t timestamp) {
  MouseHookEvent event;
  event.action = action;
  event.point = {mouse.pt.x, mouse.pt.y};
  // The turn is the signed high word.
  if (action == MouseHookAction::kWheel) event.wheelDelta = static_cast<short>(HIWORD(mouse.mouseData));
  event.injected = (mouse.flags & LLMHF_INJECTED) != 0;
  event.extraInfo = mouse.dwExtraInfo;
  event.timestamp = timestamp;
  return event;
}

}  // namespace

// Hook procedures receive no pointer of the caller's own, so the owner is kept here for them to
// find.
Win32InputHooks* Win32InputHooks::keyboardOwner_ = nullptr;
Win32InputHooks* Win32InputHooks::mouseOwner_ = nullptr;

Win32InputHooks::~Win32InputHooks() {
  RemoveKeyboardHook();
  RemoveMouseHook();
}

bool Win32InputHooks::InstallKeyboardHook(std::function<HookVerdict(const KeyHookEvent&)> handler) {
  if (keyboardOwner_ != nullptr && keyboardOwner_ != this) return false;
  if (!keyboardHook_) {
    keyboardHook_.Reset(SetWindowsHookExW(WH_KEYBOARD_LL, KeyboardProcedure, GetModuleHandleW(nullptr), 0));
    if (!keyboardHook_) return false;
    keyboardOwner_ = this;
  }
  keyboardHandler_ = std::move(handler);
  return true;
}

bool Win32InputHooks::InstallMouseHook(std::function<HookVerdict(const MouseHookEvent&)> handler) {
  if (mouseOwner_ != nullptr && mouseOwner_ != this) return false;
  if (!mouseHook_) {
    mouseHook_.Reset(SetWindowsHookExW(WH_MOUSE_LL, MouseProcedure, GetModuleHandleW(nullptr), 0));
    if (!mouseHook_) return false;
    mouseOwner_ = this;
  }
  mouseHandler_ = std::move(handler);
  return true;
}

void Win32InputHooks::RemoveKeyboardHook() {
  if (!keyboardHook_) return;
  keyboardHook_.Reset();
  keyboardOwner_ = nullptr;
  keyboardHandler_ = nullptr;
}

void Win32InputHooks::RemoveMouseHook() {
  if (!mouseHook_) return;
  mouseHook_.Reset();
  mouseOwner_ = nullptr;
  mouseHandler_ = nullptr;
}

LRESULT CALLBACK Win32InputHooks::KeyboardProcedure(int code, WPARAM wParam, LPARAM lParam) noexcept {
  const std::int64_t timestamp = CounterNow();
  Win32InputHooks* owner = keyboardOwner_;
  if (code == HC_ACTION && owner != nullptr) {
    const KeyHookEvent event =
        ToKeyEvent(wParam, *reinterpret_cast<const KBDLLHOOKSTRUCT*>(lParam), timestamp);
    if (RunHookHandler(owner->keyboardHandler_, event) == HookVerdict::kSwallow) return 1;
  }
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

LRESULT CALLBACK Win32InputHooks::MouseProcedure(int code, WPARAM wParam, LPARAM lParam) noexcept {
  const std::int64_t timestamp = CounterNow();
  Win32InputHooks* owner = mouseOwner_;
  if (code == HC_ACTION && owner != nullptr) {
    if (const std::optional<MouseHookAction> action = ToMouseAction(wParam)) {
      const MouseHookEvent event =
          ToMouseEvent(*action, *reinterpret_cast<const MSLLHOOKSTRUCT*>(lParam), timestamp);
      if (RunHookHandler(owner->mouseHandler_, event) == HookVerdict::kSwallow) return 1;
    }
  }
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

}  // namespace tapwright
