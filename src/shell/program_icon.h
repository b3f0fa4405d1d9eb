#pragma once
#include "platform/tray.h"
#include "platform/window_icon.h"
#include "shell/window_port.h"

namespace tapwright {

// The icon that says what the program is doing, on the window and on the notification-area icon alike.
class ProgramIcon {
 public:
  ProgramIcon(WindowPort& window, Tray& tray) : window_(window), tray_(tray) {}

  void Show(WindowIcon icon) {
    icon_ = icon;
    window_.SetIcon(icon);
    tray_.Modify(icon);
  }
  // The notification-area icon appears with the picture the window has.
  void AddToTray() { tray_.Add(icon_); }

 private:
  WindowPort& window_;
  Tray& tray_;
  WindowIcon icon_ = WindowIcon::kIdle;
};

}  // namespace tapwright
