#pragma once
#include <cstdint>
#include <functional>

#include "platform/window_system.h"

namespace tapwright {

// What a hook handler decides about one event: let it go on to the programs, or take it away.
enum class HookVerdict { kPass, kSwallow };

// One key event as the low-level keyboard hook sees it.
struct KeyHookEvent {
  std::uint16_t vk = 0;
  std::uint16_t scan = 0;
  bool keyUp = false;
  bool extended = false;
  // Alt is held (LLKHF_ALTDOWN).
  bool altDown = false;
  // The system's kind of key event (WM_SYSKEYDOWN, WM_SYSKEYUP): a key with Alt and without Ctrl, or F10.
  bool systemKey = false;
  // Any program's synthetic input, ours included (LLKHF_INJECTED).
  bool injected = false;
  // The extra information the sender attached; kOwnInputTag marks Tapwright's own input.
  std::uint64_t extraInfo = 0;
  // When the event happened, in ticks of the high-resolution counter (Clock::CounterNow).
  std::int64_t timestamp = 0;
  // A press of a key the user holds down already: the system's auto-repeat. The hooks cannot tell; the
  // input chain sets it from its table of what the user holds.
  bool repeat = false;
  friend bool operator==(const KeyHookEvent&, const KeyHookEvent&) = default;
};

enum class MouseHookAction {
  kMove,
  kLeftDown,
  kLeftUp,
  kRightDown,
  kRightUp,
  kMiddleDown,
  kMiddleUp,
  kWheel,
};

// One mouse event as the low-level mouse hook sees it.
struct MouseHookEvent {
  MouseHookAction action = MouseHookAction::kMove;
  // Screen coordinates of the cursor for the event.
  ScreenPoint point;
  // Wheel turn for kWheel: positive away from the user, 120 a notch.
  std::int32_t wheelDelta = 0;
  bool injected = false;
  std::uint64_t extraInfo = 0;
  // As KeyHookEvent's.
  std::int64_t timestamp = 0;
  friend bool operator==(const MouseHookEvent&, const MouseHookEvent&) = default;
};

// The low-level keyboard and mouse hooks of the user-interface thread: every key and mouse event on the
// desktop, the user's and synthetic ones, passes the installed handler before any program sees it. The
// object removes its hooks when it goes.
class InputHooks {
 public:
  virtual ~InputHooks() = default;
  // Installing again replaces the handler. False when the system refused the hook.
  virtual bool InstallKeyboardHook(std::function<HookVerdict(const KeyHookEvent&)> handler) = 0;
  virtual bool InstallMouseHook(std::function<HookVerdict(const MouseHookEvent&)> handler) = 0;
  // Removing a hook that is not installed does nothing.
  virtual void RemoveKeyboardHook() = 0;
  virtual void RemoveMouseHook() = 0;
};

// Runs a copy of a hook's handler, so that it may replace or remove the hook, and with it the installed
// handler; a handler that throws, or none, lets the event pass.
template <typename Handler, typename Event>
HookVerdict RunHookHandler(const Handler& installed, const Event& event) noexcept {
  try {
    const Handler handler = installed;
    return handler ? handler(event) : HookVerdict::kPass;
  } catch (...) {
    return HookVerdict::kPass;
  }
}

}  // namespace tapwright
