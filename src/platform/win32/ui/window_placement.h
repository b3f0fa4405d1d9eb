#pragma once
#include <windows.h>

namespace tapwright {

// Where a window of this outer size goes: centred over its owner, or over the screen when the owner cannot be
// seen, and wholly on the work area of that screen, even when the owner is smaller or partly off it.
POINT CentredOverOwner(HWND owner, int width, int height);

}  // namespace tapwright
