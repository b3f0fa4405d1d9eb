#include "editing/win32/selection_frame.h"

#include "platform/win32/ui/window_class.h"
#include "platform/win32/ui/window_dpi.h"

namespace tapwright {
namespace {

// The frame's width at 96 dots per inch.
constexpr int kThickness = 2;
constexpr COLORREF kColour = RGB(255, 0, 0);

}  // namespace

void SelectionFrame::Show(const WindowRect& inner) {
  const HINSTANCE instance = GetModuleHandleW(nullptr);
  if (!window_) {
    // The brush stays with the class for the program's life.
    static const HBRUSH brush = CreateSolidBrush(kColour);
    if (!RegisterWindowClass(instance, kSelectionFrameClass, DefWindowProcW, IDC_ARROW, brush)) return;
    window_.Reset(CreateWindowExW(WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE | WS_EX_TRANSPARENT,
                                  kSelectionFrameClass, L"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, instance,
                                  nullptr));
    if (!window_) return;
  }
  const int thickness = ScaleTo(WindowDpi(window_.get()), kThickness);
  const int width = inner.right - inner.left + 2 * thickness;
  const int height = inner.bottom - inner.top + 2 * thickness;
  // Only the band around the rectangle belongs to the window: the inside shows what lies below.
  HRGN band = CreateRectRgn(0, 0, width, height);
  HRGN inside = CreateRectRgn(thickness, thickness, width - thickness, height - thickness);
  CombineRgn(band, band, inside, RGN_DIFF);
  DeleteObject(inside);
  // The system owns the region from here on.
  SetWindowRgn(window_.get(), band, FALSE);
  SetWindowPos(window_.get(), HWND_TOPMOST, inner.left - thickness, inner.top - thickness, width, height,
               SWP_NOACTIVATE | SWP_SHOWWINDOW);
  RedrawWindow(window_.get(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void SelectionFrame::Hide() {
  if (window_) ShowWindow(window_.get(), SW_HIDE);
}

}  // namespace tapwright
