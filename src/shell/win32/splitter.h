#pragma once
#include <windows.h>

#include <functional>

#include "platform/win32/ui/bound_window.h"

namespace tapwright {

// picSplit: the bar between the left pane and the editor, dragged with the left button.
class Splitter {
 public:
  Splitter() = default;
  Splitter(const Splitter&) = delete;
  Splitter& operator=(const Splitter&) = delete;

  bool Create(HWND parent, HINSTANCE instance);
  HWND Window() const { return window_; }
  bool SplitterDragging() const { return dragging_; }

  // The mouse's x on the splitter, in pixels, while it is dragged.
  std::function<void(int x)> onDrag;
  std::function<void()> onRelease;

 private:
  template <typename Owner>
  friend LRESULT CALLBACK BoundWindowProcedure(HWND, UINT, WPARAM, LPARAM) noexcept;

  LRESULT HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  void EndDrag();

  HWND window_ = nullptr;
  bool dragging_ = false;
};

}  // namespace tapwright
