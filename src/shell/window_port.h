#pragma once
#include <string_view>

#include "platform/window_handle.h"
#include "platform/window_icon.h"

namespace tapwright {

// The main window as the features see it: its handle, its title and its icon.
class WindowPort {
 public:
  virtual ~WindowPort() = default;
  virtual WindowHandle MainWindowHandle() = 0;
  virtual void SetTitle(std::string_view title) = 0;
  virtual void SetIcon(WindowIcon icon) = 0;
};

}  // namespace tapwright
