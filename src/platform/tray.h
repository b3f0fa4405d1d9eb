#pragma once
#include <functional>

#include "platform/window_icon.h"

namespace tapwright {

// What the user did on the notification-area icon.
enum class TrayClick { kLeftButtonDown, kRightButtonDown };

// The program's one notification-area icon, with the tip "Tapwright". While it is shown it comes back by
// itself when the shell restarts (the taskbar is created anew); the object removes it when it goes.
class Tray {
 public:
  virtual ~Tray() = default;
  virtual void SetHandler(std::function<void(TrayClick click)> handler) = 0;
  // Shows the icon; false when the shell refuses it. A shown icon only changes its picture.
  virtual bool Add(WindowIcon icon) = 0;
  // Changes the picture of a shown icon; nothing when the icon is not shown.
  virtual void Modify(WindowIcon icon) = 0;
  // Nothing when the icon is not shown.
  virtual void Remove() = 0;
  virtual bool IsShown() const = 0;
};

}  // namespace tapwright
