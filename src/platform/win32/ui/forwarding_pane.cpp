#include "platform/win32/ui/forwarding_pane.h"

#include <commctrl.h>

#include "platform/win32/ui/window_class.h"

namespace tapwright {
namespace {

constexpr wchar_t kPaneClass[] = L"TapwrightPane";

LRESULT CALLBACK PaneProcedure(HWND pane, UINT message, WPARAM wParam, LPARAM lParam) noexcept {
  switch (message) {
    case WM_NCCREATE:
      SetWindowLongPtrW(pane, GWLP_USERDATA,
                        reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams));
      break;
    case WM_ERASEBKGND: {
      RECT area;
      GetClientRect(pane, &area);
      FillRect(reinterpret_cast<HDC>(wParam), &area,
               reinterpret_cast<HBRUSH>(GetWindowLongPtrW(pane, GWLP_USERDATA)));
      return 1;
    }
    case WM_COMMAND:
    case WM_NOTIFY:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORLISTBOX: return SendMessageW(GetParent(pane), message, wParam, lParam);
    default: break;
  }
  return DefWindowProcW(pane, message, wParam, lParam);
}

LRESULT CALLBACK GroupBoxProcedure(HWND group, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                   DWORD_PTR) noexcept {
  switch (message) {
    case WM_COMMAND:
    case WM_NOTIFY:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN: return SendMessageW(GetParent(group), message, wParam, lParam);
    case WM_NCDESTROY: RemoveWindowSubclass(group, GroupBoxProcedure, 1); break;
    default: break;
  }
  return DefSubclassProc(group, message, wParam, lParam);
}

}  // namespace

HWND CreateForwardingPane(HWND parent, int id, HBRUSH background) {
  const HINSTANCE instance = GetModuleHandleW(nullptr);
  if (!RegisterWindowClass(instance, kPaneClass, PaneProcedure, IDC_ARROW, nullptr)) return nullptr;
  return CreateWindowExW(WS_EX_CONTROLPARENT, kPaneClass, L"", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0,
                         0, 0, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance,
                         background);
}

void ForwardToParent(HWND groupBox) { SetWindowSubclass(groupBox, GroupBoxProcedure, 1, 0); }

}  // namespace tapwright
