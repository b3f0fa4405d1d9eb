#include "platform/win32/ui/button.h"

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

bool Button::OnMessage(UINT message, WPARAM, LPARAM, LRESULT& result) {
  // As in a dialog, the button with the focus shows that Enter presses it.
  if (message == WM_SETFOCUS || message == WM_KILLFOCUS) {
    SendMessageW(Window(), BM_SETSTYLE, message == WM_SETFOCUS ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON, TRUE);
    return false;
  }
  if (message != WM_RBUTTONDOWN || !onRightClick) return false;
  onRightClick();
  result = 0;
  return true;
}

}  // namespace tapwright
