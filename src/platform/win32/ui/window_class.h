#pragma once
#include <windows.h>

namespace tapwright {

// Registers one of the program's own window classes; a class registered before stays as it is.
void RegisterWindowClass(HINSTANCE instance, const wchar_t* name, WNDPROC procedure, const wchar_t* cursor,
                         HBRUSH background, UINT style = 0);

// A tooltip for a child control, shown by the tooltip window over it.
void AddToolTip(HWND tooltips, HWND owner, HWND control, const wchar_t* text);

}  // namespace tapwright
