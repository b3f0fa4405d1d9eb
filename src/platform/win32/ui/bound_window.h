#pragma once
#include <windows.h>
#include <commctrl.h>

namespace tapwright {

// The one window-procedure pattern of the program. The owner passes itself as the creation parameter; the
// procedure binds it at WM_NCCREATE and forwards every message to Owner::HandleMessage. Nothing thrown may
// cross into the system: a message whose handler throws is handled the default way.
template <typename Owner>
LRESULT CALLBACK BoundWindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) noexcept {
  if (message == WM_NCCREATE) {
    auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  }
  auto* owner = reinterpret_cast<Owner*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (owner == nullptr) return DefWindowProcW(window, message, wParam, lParam);
  if (message == WM_NCDESTROY) SetWindowLongPtrW(window, GWLP_USERDATA, 0);
  try {
    return owner->HandleMessage(window, message, wParam, lParam);
  } catch (...) {
    return DefWindowProcW(window, message, wParam, lParam);
  }
}

// The same for a control of someone else's class, subclassed with SetWindowSubclass and the owner as its
// reference data: Owner::HandleSubclassMessage sees every message first and calls DefSubclassProc itself.
template <typename Owner>
LRESULT CALLBACK BoundSubclassProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                        DWORD_PTR owner) noexcept {
  try {
    return reinterpret_cast<Owner*>(owner)->HandleSubclassMessage(window, message, wParam, lParam, id);
  } catch (...) {
    return DefSubclassProc(window, message, wParam, lParam);
  }
}

}  // namespace tapwright
