#include "platform/win32/win32_tray.h"

#include <shellapi.h>

#include <iterator>
#include <utility>

namespace tapwright {
namespace {

// The window is the service's own, so any application message is free.
constexpr UINT kCallbackMessage = WM_APP + 1;

}  // namespace

Win32Tray::Win32Tray()
    : taskbarCreated_(RegisterWindowMessageW(L"TaskbarCreated")),
      window_([this](UINT message, WPARAM wParam, LPARAM lParam) {
        return OnMessage(message, wParam, lParam);
      }) {}

Win32Tray::~Win32Tray() { Remove(); }

void Win32Tray::SetHandler(std::function<void(TrayClick click)> handler) { handler_ = std::move(handler); }

void Win32Tray::SetIconSource(std::function<HICON(WindowIcon icon)> source) {
  iconSource_ = std::move(source);
}

bool Win32Tray::Add(WindowIcon icon) {
  if (shown_) {
    Modify(icon);
    return true;
  }
  if (!Notify(NIM_ADD, icon)) return false;
  shown_ = icon;
  return true;
}

void Win32Tray::Modify(WindowIcon icon) {
  if (!shown_) return;
  Notify(NIM_MODIFY, icon);
  shown_ = icon;
}

void Win32Tray::Remove() {
  if (!shown_) return;
  Notify(NIM_DELETE, *shown_);
  shown_.reset();
}

bool Win32Tray::Notify(DWORD action, WindowIcon icon) {
  if (window_.hwnd() == nullptr) return false;
  NOTIFYICONDATAW data = {};
  // The size every shell version since Windows 2000 takes; the later fields are not used.
  data.cbSize = NOTIFYICONDATAW_V2_SIZE;
  data.hWnd = window_.hwnd();
  data.uID = 0;
  data.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
  data.uCallbackMessage = kCallbackMessage;
  data.hIcon = action != NIM_DELETE && iconSource_ ? iconSource_(icon) : nullptr;
  lstrcpynW(data.szTip, L"Tapwright", static_cast<int>(std::size(data.szTip)));
  return Shell_NotifyIconW(action, &data) != FALSE;
}

bool Win32Tray::OnMessage(UINT message, WPARAM, LPARAM lParam) {
  if (message == kCallbackMessage) {
    // The low word is the mouse message, whichever way the shell packs the rest.
    switch (LOWORD(lParam)) {
      case WM_LBUTTONDOWN:
        if (handler_) handler_(TrayClick::kLeftButtonDown);
        break;
      case WM_RBUTTONDOWN:
        if (handler_) handler_(TrayClick::kRightButtonDown);
        break;
      default: break;
    }
    return true;
  }
  if (taskbarCreated_ != 0 && message == taskbarCreated_) {
    if (shown_) Notify(NIM_ADD, *shown_);
    return true;
  }
  return false;
}

}  // namespace tapwright
