#include "platform/win32/ui/button.h"

#include <windowsx.h>

#include <string>

#include "platform/win32/ui/window_class.h"
#include "platform/win32/wide_text.h"

namespace tapwright {

bool Button::Create(HWND parent, const ButtonArgs& args) {
  if (Window() != nullptr) return false;
  const HWND button = CreateWindowExW(0, L"BUTTON", Utf8ToWide(args.caption).c_str(),
                                      WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0, 0, 0, 0, parent,
                                      reinterpret_cast<HMENU>(static_cast<INT_PTR>(args.id)),
                                      GetModuleHandleW(nullptr), nullptr);
  if (!Adopt(button)) return false;
  if (args.tooltips != nullptr && !args.tooltip.empty()) {
    // The tooltip keeps a copy of the text.
    AddToolTip(args.tooltips, parent, button, Utf8ToWide(args.tooltip).c_str());
  }
  return true;
}

bool Button::OnCommand(int code) {
  if (code != BN_CLICKED) return false;
  if (onClick) onClick();
  return true;
}

bool Button::OnMessage(UINT message, WPARAM, LPARAM lParam, LRESULT& result) {
  // As in a dialog, the button with the focus shows that Enter presses it.
  if (message == WM_SETFOCUS || message == WM_KILLFOCUS) {
    SendMessageW(Window(), BM_SETSTYLE, message == WM_SETFOCUS ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON, TRUE);
    return false;
  }
  if (!onRightClick || !OnRightButton(message, lParam)) return false;
  result = 0;
  return true;
}

bool Button::OnRightButton(UINT message, LPARAM lParam) {
  // On the release, as a click: acting on the press would leave the release to whatever window the action
  // opened (a file dialog's list then shows its own menu).
  switch (message) {
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
      rightPressed_ = true;
      SetCapture(Window());
      return true;
    case WM_RBUTTONUP: {
      if (!rightPressed_) return true;
      rightPressed_ = false;
      ReleaseCapture();
      RECT area;
      GetClientRect(Window(), &area);
      const POINT at = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      if (PtInRect(&area, at)) onRightClick();
      return true;
    }
    case WM_CAPTURECHANGED: rightPressed_ = false; return false;
    default: return false;
  }
}

}  // namespace tapwright
