/*
 * Blocks a modal window's owner and pumps the thread's messages until the window or the caller's
 * condition ends the loop.
 */
#include "platform/win32/ui/modal_loop.h"

namespace tapwright {

DisabledOwner::DisabledOwner(HWND owner) : owner_(owner) {
  if (owner_ != nullptr && IsWindowEnabled(owner_)) {
    EnableWindow(owner_, FALSE);
    // Only an owner that was enabled is marked, so one that was disabled beforehand stays disabled
    // afterwards.
    disabled_ = true;
  }
}

void DisabledOwner::Enable() {
  if (!disabled_) return;
  disabled_ = false;
  EnableWindow(owner_, TRUE);
}

void RunModalLoop(HWND window, const std::function<bool()>& keepGoing,
                  const std::function<bool(MSG&)>& filter) {
  MSG message;
  while (keepGoing() && IsWindow(window)) {
    const BOOL got = GetMessageW(&message, nullptr, 0, 0);
    if (got == -1) return;
    if (got == 0) {
      PostQuitMessage(static_cast<int>(message.wParam));
      return;
    }
    if (filter && filter(message)) continue;
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

}  // namespace tapwright
