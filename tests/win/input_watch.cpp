/*
 * Records key and mouse events through low-level hooks and passes them on. A thread of its own
 * installs the hooks and pumps messages, without which they would not be called, while callers
 * copy or clear the lists under a shared mutex. The constructor waits for the result of the
 * installation; the destructor posts a quit message and joins.
 */
#include "input_watch.h"

#include <future>

#include "bench_clock.h"
#include "platform/win32/win32_input_hooks.h"

namespace tapwright::testing {

InputWatch::InputWatch(bool keyboard, bool mouse) {
  std::promise<bool> installed;
  std::future<bool> answer = installed.get_future();
  thread_ = std::thread([this, keyboard, mouse, &installed] {
    Win32InputHooks hooks;
    bool ok = true;
    if (keyboard) {
      ok = hooks.InstallKeyboardHook([this](const KeyHookEvent& event) {
        // The time is taken before the lock, so waiting for the mutex does not shift it.
        const double now = NowMs();
        const std::lock_guard lock(mutex_);
        keys_.push_back({now, event});
        return HookVerdict::kPass;
      });
    }
    if (mouse && ok) {
      ok = hooks.InstallMouseHook([this](const MouseHookEvent& event) {
        const double now = NowMs();
        const std::lock_guard lock(mutex_);
        mouse_.push_back({now, event});
        return HookVerdict::kPass;
      });
    }
    // Stored before set_value, so the destructor is sure to find it.
    threadId_ = GetCurrentThreadId();
    // The queue exists before the thread is reported ready, so that the quit message finds it.
    MSG message;
    PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE);
    installed.set_value(ok);
    while (GetMessageW(&message, nullptr, 0, 0) > 0) DispatchMessageW(&message);
  });
  ready_ = answer.get();
}

InputWatch::~InputWatch() {
  PostThreadMessageW(threadId_, WM_QUIT, 0, 0);
  thread_.join();
}

std::vector<SeenKey> InputWatch::Keys() {
  const std::lock_guard lock(mutex_);
  return keys_;
}

std::vector<SeenMouse> InputWatch::Mouse() {
  const std::lock_guard lock(mutex_);
  return mouse_;
}

void InputWatch::Clear() {
  const std::lock_guard lock(mutex_);
  keys_.clear();
  mouse_.clear();
}

}  // namespace tapwright::testing
