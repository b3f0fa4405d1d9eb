/*
 * Fills one notification record, identified by the window and id 0, so that adding, changing and
 * removing all address the same icon.
 */
#include "shell/win32/tray_icon.h"

#include <iterator>

namespace tapwright {

void SetTrayIcon(HWND window, DWORD action, HICON icon) {
  NOTIFYICONDATAW data = {};
  data.cbSize = sizeof data;
  data.hWnd = window;
  data.uID = 0;
  data.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
  data.uCallbackMessage = kTrayCallbackMessage;
  data.hIcon = icon;
  lstrcpynW(data.szTip, L"Tapwright", static_cast<int>(std::size(data.szTip)));
  Shell_NotifyIconW(action, &data);
}

}  // namespace tapwright
