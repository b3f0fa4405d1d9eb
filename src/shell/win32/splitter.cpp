/*
 * Turns left-button messages into a drag: a press captures the mouse, moves are passed to onDrag,
 * and EndDrag finishes by calling onRelease. The dragging_ flag links these messages and also
 * picks the background colour, so a change of it goes with a repaint.
 */
#include "shell/win32/splitter.h"

#include <windowsx.h>

#include "platform/win32/ui/window_class.h"

namespace tapwright {
namespace {

constexpr wchar_t kClassName[] = L"TapwrightSplitter";

}  // namespace

bool Splitter::Create(HWND parent, HINSTANCE instance) {
  RegisterWindowClass(instance, kClassName, BoundWindowProcedure<Splitter>, IDC_SIZEWE, nullptr);
  window_ = CreateWindowExW(0, kClassName, L"", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, 0, 0, 0, 0, parent,
                            nullptr, instance, this);
  return window_ != nullptr;
}

LRESULT Splitter::HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    // This message arrives while CreateWindowExW is still running, so window_ is set here for the
    // handlers that use it before Create gets the handle.
    case WM_NCCREATE: window_ = window; break;
    case WM_LBUTTONDOWN:
      dragging_ = true;
      SetCapture(window_);
      InvalidateRect(window_, nullptr, TRUE);
      return 0;
    case WM_MOUSEMOVE:
      // With the mouse captured, x can be negative left of the splitter; GET_X_LPARAM keeps the
      // sign.
      if (dragging_ && onDrag) onDrag(GET_X_LPARAM(lParam));
      return 0;
    case WM_LBUTTONUP:
      if (dragging_) {
        ReleaseCapture();
        EndDrag();
      }
      return 0;
    case WM_CAPTURECHANGED:
      // Capture taken away mid-drag (a dialog, Alt+Tab): the drag ends where the splitter stands.
      if (dragging_) EndDrag();
      return 0;
    case WM_ERASEBKGND: {
      RECT rect;
      GetClientRect(window_, &rect);
      FillRect(reinterpret_cast<HDC>(wParam), &rect,
               GetSysColorBrush(dragging_ ? COLOR_BTNSHADOW : COLOR_BTNFACE));
      return 1;
    }
    default: break;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

void Splitter::EndDrag() {
  dragging_ = false;
  InvalidateRect(window_, nullptr, TRUE);
  if (onRelease) onRelease();
}

}  // namespace tapwright
