#pragma once
#include <windows.h>

#include "platform/win32/ui/unique_handle.h"
#include "platform/window_system.h"

namespace tapwright {

inline constexpr wchar_t kSelectionFrameClass[] = L"TapwrightSelectionFrame";

// A frame on top of every window around a rectangle of the screen. It lies outside the rectangle, so a grab
// of the rectangle holds none of it, takes no clicks and never becomes the active window.
class SelectionFrame {
 public:
  // Screen coordinates, right and bottom outside, as WindowRect has them.
  void Show(const WindowRect& inner);
  void Hide();
  HWND Window() const { return window_.get(); }

 private:
  UniqueWindow window_;
};

}  // namespace tapwright
