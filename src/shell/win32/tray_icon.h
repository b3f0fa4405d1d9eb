#pragma once
#include <windows.h>
#include <shellapi.h>

namespace tapwright {

// The notification-area icon reports mouse activity with this message, the mouse message in lParam.
inline constexpr UINT kTrayCallbackMessage = WM_APP + 1;

// SetTrayIcon: adds, changes or removes the notification-area icon of the main window; nothing is checked,
// so changing or removing an icon that is not there does nothing.
void SetTrayIcon(HWND window, DWORD action, HICON icon);

}  // namespace tapwright
