#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "platform/platform.h"

// Window routines shared by the player, the recorder and the capture tool.
namespace tapwright {

std::string GetWindowClass(WindowSystem& windows, WindowHandle window);
// At most 1023 UTF-16 units, as a 1024-unit WM_GETTEXT buffer holds.
std::string GetControlText(WindowSystem& windows, WindowHandle window);
// The top-level window a control belongs to (the window itself when it is top-level).
WindowHandle GetRootWindow(WindowSystem& windows, WindowHandle window);
// The control under a screen point; of siblings that lie under it, the smallest that follows the one the
// system names, so an edit control inside a larger group box wins over the box. 0 when there is none.
WindowHandle WindowAtPoint(WindowSystem& windows, ScreenPoint point);
// Of window and the siblings that follow it in the Z order, the smallest that contains point, window itself
// when none is strictly smaller (or it is top-level, or its rectangle cannot be read).
WindowHandle SmallestSiblingAt(WindowSystem& windows, WindowHandle window, ScreenPoint point);
// A screen point in the client coordinates of window; nothing for a window that is gone.
std::optional<ScreenPoint> ScreenToClient(WindowSystem& windows, WindowHandle window, ScreenPoint point);
// Makes window the foreground window, attaching to the foreground thread for the two calls that need it.
void ForceForeground(WindowSystem& windows, WindowHandle window);

}  // namespace tapwright
