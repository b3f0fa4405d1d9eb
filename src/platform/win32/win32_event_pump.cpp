/*
 * Handles what is already waiting in the queue and returns without blocking once it is empty or a
 * quit arrives.
 */
#include "platform/win32/win32_event_pump.h"

#include <windows.h>

namespace tapwright {

void Win32EventPump::ProcessPendingEvents() {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    if (message.message == WM_QUIT) {
      PostQuitMessage(static_cast<int>(message.wParam));
      return;
    }
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

}  // namespace tapwright
