#include "platform/win32/ui/scaled_layout.h"

#include "platform/win32/ui/window_dpi.h"

namespace tapwright {

void ScaledLayout::Place(HWND control, int x, int y, int width, int height) {
  placements_.push_back({control, {x, y, x + width, y + height}});
}

void ScaledLayout::Apply(int dpi, HFONT font) const {
  for (const Placement& placement : placements_) {
    const RECT& at = placement.at96;
    MoveWindow(placement.control, ScaleTo(dpi, at.left), ScaleTo(dpi, at.top),
               ScaleTo(dpi, at.right - at.left), ScaleTo(dpi, at.bottom - at.top), FALSE);
    SendMessageW(placement.control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  }
}

}  // namespace tapwright
