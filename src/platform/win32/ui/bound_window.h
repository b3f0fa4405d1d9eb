#pragma once
#include <windows.h>
#include <commctrl.h>

namespace tapwright {

// The one window-procedure pattern of the program, for windows and dialogs alike. The owner passes itself as
// the creation parameter; the procedure binds it at WM_NCCREATE and forwards every message to
// Owner::HandleMessage. Nothing thrown may cross into the system: a message whose handler throws is handled
// the default way.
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

// The same for a dialog, made with CreateDialog*Param or DialogBox*Param and the owner as the parameter: the
// procedure binds it at WM_INITDIALOG and forwards every message, WM_INITDIALOG among them, to
// Owner::HandleMessage, which answers as a dialog procedure does (TRUE for a message it handled, the result
// in DWLP_MSGRESULT where one is needed). At WM_NCDESTROY, the last message, the dialog lets go of the owner
// before the owner sees it. A message whose handler throws is left to the dialog manager.
template <typename Owner>
INT_PTR CALLBACK BoundDialogProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) noexcept {
  if (message == WM_INITDIALOG) SetWindowLongPtrW(dialog, DWLP_USER, lParam);
  auto* owner = reinterpret_cast<Owner*>(GetWindowLongPtrW(dialog, DWLP_USER));
  if (owner == nullptr) return FALSE;
  if (message == WM_NCDESTROY) SetWindowLongPtrW(dialog, DWLP_USER, 0);
  try {
    return owner->HandleMessage(dialog, message, wParam, lParam);
  } catch (...) {
    return FALSE;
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

// A control's window procedure replaced directly (GWLP_WNDPROC), for a control that sees many messages:
// comctl32's SetWindowSubclass costs Wine some 80 us a message. The control's GWLP_USERDATA holds this
// object, so only a control whose class leaves that slot to its user will do, as the system's own controls
// do. Owner::HandleReplacedMessage sees every message first and calls CallPrevious for the control's own
// handling; a message whose handler throws goes to the control's own procedure alone. At WM_NCDESTROY the
// control gets its own procedure back and this object lets go of it.
template <typename Owner>
class ReplacedWindowProcedure {
 public:
  ReplacedWindowProcedure() = default;
  ~ReplacedWindowProcedure() { Remove(); }
  ReplacedWindowProcedure(const ReplacedWindowProcedure&) = delete;
  ReplacedWindowProcedure& operator=(const ReplacedWindowProcedure&) = delete;

  // False for no control, or while this holds one already.
  bool Install(HWND control, Owner* owner) {
    if (control == nullptr || control_ != nullptr) return false;
    owner_ = owner;
    SetWindowLongPtrW(control, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    previous_ = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(control, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Procedure)));
    if (previous_ == nullptr) {
      SetWindowLongPtrW(control, GWLP_USERDATA, 0);
      return false;
    }
    control_ = control;
    return true;
  }

  // Gives the control its own procedure back. When someone replaced it again after this, their procedure
  // stays, and ours passes what still reaches it to the default handling.
  void Remove() noexcept {
    if (control_ == nullptr) return;
    if (GetWindowLongPtrW(control_, GWLP_WNDPROC) == reinterpret_cast<LONG_PTR>(&Procedure)) {
      SetWindowLongPtrW(control_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previous_));
    }
    SetWindowLongPtrW(control_, GWLP_USERDATA, 0);
    control_ = nullptr;
  }

  HWND Window() const { return control_; }
  // The control's own handling of a message.
  LRESULT CallPrevious(UINT message, WPARAM wParam, LPARAM lParam) const {
    return CallWindowProcW(previous_, control_, message, wParam, lParam);
  }

 private:
  static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) noexcept {
    auto* self = reinterpret_cast<ReplacedWindowProcedure*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (self == nullptr) return DefWindowProcW(window, message, wParam, lParam);
    const WNDPROC previous = self->previous_;
    if (message == WM_NCDESTROY) {
      Owner* owner = self->owner_;
      self->Remove();
      // An owner that keeps the control's handle hears that it is gone.
      if constexpr (requires { owner->OnControlDestroyed(); }) owner->OnControlDestroyed();
      return CallWindowProcW(previous, window, message, wParam, lParam);
    }
    try {
      return self->owner_->HandleReplacedMessage(window, message, wParam, lParam);
    } catch (...) {
      return CallWindowProcW(previous, window, message, wParam, lParam);
    }
  }

  HWND control_ = nullptr;
  WNDPROC previous_ = nullptr;
  Owner* owner_ = nullptr;
};

}  // namespace tapwright
