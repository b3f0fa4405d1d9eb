#pragma once
#include <windows.h>

namespace tapwright {

// Pixels per inch of the monitor the window shows on: GetDpiForWindow where the system has it (Windows 10
// 1607 and later), else the screen's. 96 when neither answers.
int WindowDpi(HWND window);

// A size designed in pixels at 96 dpi, at this DPI.
inline int ScaleTo(int dpi, int pixelsAt96) { return MulDiv(pixelsAt96, dpi, USER_DEFAULT_SCREEN_DPI); }

}  // namespace tapwright
