#pragma once
#include <windows.h>

namespace tapwright {

// Registers one of the program's own window classes; a class registered before stays as it is. cursor: a
// system cursor (IDC_*) or none; background: a brush, or none for a class that paints all of itself. True
// when the class is there afterwards.
bool RegisterWindowClass(HINSTANCE instance, const wchar_t* name, WNDPROC procedure, const wchar_t* cursor,
                         HBRUSH background, UINT style = 0);

// A tooltip for a child control, shown by the tooltip window over it.
void AddToolTip(HWND tooltips, HWND owner, HWND control, const wchar_t* text);

}  // namespace tapwright
