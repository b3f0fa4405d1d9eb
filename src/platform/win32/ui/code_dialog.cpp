#include "platform/win32/ui/code_dialog.h"

namespace tapwright {
namespace {

struct EmptyDialogTemplate {
  DLGTEMPLATE header;
  WORD menu = 0;
  WORD windowClass = 0;
  WORD title = 0;
};

}  // namespace

HWND CreateCodeDialog(HWND owner, DWORD style, DWORD exStyle, DLGPROC procedure, LPARAM parameter) {
  EmptyDialogTemplate design{};
  design.header.style = style;
  design.header.dwExtendedStyle = exStyle;
  return CreateDialogIndirectParamW(GetModuleHandleW(nullptr), &design.header, owner, procedure, parameter);
}

GdiObject<HFONT> MessageFont(int points, int dpi) {
  NONCLIENTMETRICSW metrics = {sizeof metrics};
  SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
  LOGFONTW face = metrics.lfMessageFont;
  face.lfHeight = -MulDiv(points, dpi, 72);
  return GdiObject<HFONT>(CreateFontIndirectW(&face));
}

bool IsPushButton(HWND window) {
  wchar_t className[16] = {};
  GetClassNameW(window, className, 16);
  if (lstrcmpiW(className, L"Button") != 0) return false;
  const LONG_PTR type = GetWindowLongPtrW(window, GWL_STYLE) & BS_TYPEMASK;
  return type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON;
}

bool WantsAllKeys(HWND control, MSG& message) {
  if (control == nullptr) return false;
  const LRESULT code =
      SendMessageW(control, WM_GETDLGCODE, message.wParam, reinterpret_cast<LPARAM>(&message));
  return (code & DLGC_WANTALLKEYS) != 0;
}

}  // namespace tapwright
