#pragma once
#include <windows.h>

#include "platform/win32/ui/gdi_object.h"

namespace tapwright {

// A modeless dialog from an empty template, whose controls are then made in code: a real dialog (class
// #32770), so that the dialog manager moves the focus with Tab and answers Esc. nullptr when it could not be
// made.
HWND CreateCodeDialog(HWND owner, DWORD style, DWORD exStyle, DLGPROC procedure, LPARAM parameter);

// The system's message font at this size in points, for this DPI.
GdiObject<HFONT> MessageFont(int points, int dpi);

// Whether the window is a push button, the default one or not.
bool IsPushButton(HWND window);

// Whether the control takes every key for itself (as a hotkey box does), also those the dialog manager
// would take.
bool WantsAllKeys(HWND control, MSG& message);

}  // namespace tapwright
