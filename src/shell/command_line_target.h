#pragma once
#include "platform/window_system.h"

namespace tapwright {

// The window that a macro named on the command line plays into: the one the user was working in when the
// program was started. That is the foreground window, as long as this program's own window has not been
// shown; when the foreground is none a user types into, the first window from the top of the Z order that
// is visible and neither topmost (the taskbar), a tool window nor cloaked. Windows of any copy of this
// program never count: their process runs a program of the same file name as the one that owns mainWindow.
// mainWindow and ownerWindow are this copy's own. 0 when no window qualifies.
WindowHandle CommandLineTarget(WindowSystem& windows, WindowHandle mainWindow, WindowHandle ownerWindow);

}  // namespace tapwright
