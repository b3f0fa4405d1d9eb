/*
 * Wraps two pieces of Win32 set-up, registering a window class and adding a tool to a tooltip
 * window.
 */
#include "platform/win32/ui/window_class.h"

#include <commctrl.h>

namespace tapwright {

bool RegisterWindowClass(HINSTANCE instance, const wchar_t* name, WNDPROC procedure, const wchar_t* cursor,
                         HBRUSH background, UINT style) {
  WNDCLASSEXW windowClass = {sizeof windowClass};
  windowClass.style = style;
  windowClass.lpfnWndProc = procedure;
  windowClass.hInstance = instance;
  windowClass.hCursor = cursor != nullptr ? LoadCursorW(nullptr, cursor) : nullptr;
  windowClass.hbrBackground = background;
  windowClass.lpszClassName = name;
  // A repeated registration fails with ERROR_CLASS_ALREADY_EXISTS, which counts as success here.
  return RegisterClassExW(&windowClass) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

void AddToolTip(HWND tooltips, HWND owner, HWND control, const wchar_t* text) {
  TOOLINFOW tool = {sizeof tool};
  // TTF_IDISHWND makes uId the control's handle, and TTF_SUBCLASS lets the tooltip watch the
  // control's mouse messages itself, so the owner need not relay them.
  tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
  tool.hwnd = owner;
  tool.uId = reinterpret_cast<UINT_PTR>(control);
  tool.lpszText = const_cast<wchar_t*>(text);
  SendMessageW(tooltips, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
}

}  // namespace tapwright
