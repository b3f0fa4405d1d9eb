/*
 * Ties a child control to the object that wraps it, in two ways: a window property leads from the
 * handle to the wrapper, and a replaced window procedure shows the wrapper the control's messages
 * first. Adopt sets up both, and LetGo takes both down. The reflect functions run for the parent,
 * read the sender's property and call the wrapper's virtual handler, whose base version declines.
 */
#include "platform/win32/ui/control.h"

#include <commctrl.h>

namespace tapwright {
namespace {

constexpr wchar_t kWrapperProperty[] = L"TapwrightControl";

// The wrapper of a control of this thread; a handle in a message may name anyone's window, and only ours
// carry a wrapper that lives here.
Control* WrapperOf(HWND control) {
  if (control == nullptr || GetWindowThreadProcessId(control, nullptr) != GetCurrentThreadId())
    return nullptr;
  return static_cast<Control*>(GetPropW(control, kWrapperProperty));
}

}  // namespace

Control::~Control() {
  if (window_ == nullptr) return;
  const HWND window = window_;
  // Detach before destroying: the derived part of the object is already gone here, so the messages
  // DestroyWindow sends must not reach it.
  LetGo();
  DestroyWindow(window);
}

void Control::SetEnabled(bool enabled) {
  if (window_ != nullptr) EnableWindow(window_, enabled ? TRUE : FALSE);
}

void Control::SetFont(HFONT font) {
  if (window_ != nullptr) SendMessageW(window_, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
}

bool Control::Adopt(HWND control) {
  if (control == nullptr) return false;
  if (window_ != nullptr || !SetPropW(control, kWrapperProperty, this)) {
    DestroyWindow(control);
    return false;
  }
  if (!procedure_.Install(control, this)) {
    RemovePropW(control, kWrapperProperty);
    DestroyWindow(control);
    return false;
  }
  // Set only after both steps have succeeded, so a first Adopt that fails leaves Window() null and
  // Create can be tried again.
  window_ = control;
  return true;
}

bool Control::OnCommand(int) { return false; }

bool Control::OnNotify(const NMHDR&, LRESULT&) { return false; }

bool Control::OnMessage(UINT, WPARAM, LPARAM, LRESULT&) { return false; }

LRESULT Control::HandleReplacedMessage(HWND, UINT message, WPARAM wParam, LPARAM lParam) {
  if (LRESULT result = 0; OnMessage(message, wParam, lParam, result)) return result;
  return procedure_.CallPrevious(message, wParam, lParam);
}

void Control::OnControlDestroyed() {
  // The property goes first, while window_ still names the control.
  RemovePropW(window_, kWrapperProperty);
  window_ = nullptr;
}

void Control::LetGo() {
  procedure_.Remove();
  OnControlDestroyed();
}

bool ReflectCommand(WPARAM wParam, LPARAM lParam) {
  Control* wrapper = WrapperOf(reinterpret_cast<HWND>(lParam));
  return wrapper != nullptr && wrapper->OnCommand(HIWORD(wParam));
}

bool ReflectNotify(LPARAM lParam, LRESULT& result) {
  const auto* header = reinterpret_cast<const NMHDR*>(lParam);
  if (header == nullptr) return false;
  Control* wrapper = WrapperOf(header->hwndFrom);
  return wrapper != nullptr && wrapper->OnNotify(*header, result);
}

}  // namespace tapwright
