/*
 * Centres a window on a rectangle, then clamps the result to the nearest monitor's work area.
 */
#include "platform/win32/ui/window_placement.h"

#include <algorithm>

namespace tapwright {

POINT CentredOverOwner(HWND owner, int width, int height) {
  RECT around = {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  if (owner != nullptr && IsWindowVisible(owner) && !IsIconic(owner)) GetWindowRect(owner, &around);
  int x = around.left + (around.right - around.left - width) / 2;
  int y = around.top + (around.bottom - around.top - height) / 2;
  MONITORINFO monitor = {sizeof monitor};
  if (GetMonitorInfoW(MonitorFromRect(&around, MONITOR_DEFAULTTONEAREST), &monitor)) {
    const RECT& work = monitor.rcWork;
    // The left edge is applied last and wins when the window is too wide. On a work area from 0 to
    // 1920, x = 1500 with width 800 becomes 1120; width 2000 gives -80, then 0.
    x = std::max(static_cast<int>(work.left), std::min(x, static_cast<int>(work.right) - width));
    y = std::max(static_cast<int>(work.top), std::min(y, static_cast<int>(work.bottom) - height));
  }
  return {x, y};
}

}  // namespace tapwright
