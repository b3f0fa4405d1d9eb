#pragma once
#include <windows.h>

#include <functional>

#include "platform/win32/ui/unique_handle.h"

namespace tapwright {

// A hidden window that receives the messages of one platform service (hotkeys, timers, the tray icon) on the
// thread that creates it. It is a top-level window, never shown and kept off the taskbar, rather than a
// message-only one: those miss broadcasts such as "TaskbarCreated".
class ServiceWindow {
 public:
  // handler sees every message first and returns true for one it handled; the rest go the default way.
  explicit ServiceWindow(std::function<bool(UINT message, WPARAM wParam, LPARAM lParam)> handler);
  ServiceWindow(const ServiceWindow&) = delete;
  ServiceWindow& operator=(const ServiceWindow&) = delete;

  // Null when the system could not create the window.
  HWND hwnd() const { return window_.get(); }

  LRESULT HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

 private:
  std::function<bool(UINT, WPARAM, LPARAM)> handler_;
  UniqueWindow window_;
};

}  // namespace tapwright
