/*
 * Registers system-wide hotkeys by id on a private window and passes each press to one handler.
 * The set of registered ids decides what has to be released later.
 */
#include "platform/win32/win32_hotkeys.h"

#include <utility>

#include "platform/win32/system_message.h"

namespace tapwright {

Win32Hotkeys::Win32Hotkeys()
    : window_([this](UINT message, WPARAM wParam, LPARAM lParam) {
        return OnMessage(message, wParam, lParam);
      }) {}

Win32Hotkeys::~Win32Hotkeys() {
  // The window still exists here, as members are destroyed after this body.
  for (const int id : registered_) UnregisterHotKey(window_.hwnd(), id);
}

void Win32Hotkeys::SetHandler(std::function<void(int id)> handler) { handler_ = std::move(handler); }

HotkeyOutcome Win32Hotkeys::Register(int id, std::uint32_t modifiers, std::uint32_t key) {
  // The old combination goes first, so if registering fails, the id is left with no hotkey at all.
  Unregister(id);
  if (key == 0) return {false, std::string(kHotkeyNoKeyReason)};
  if (window_.hwnd() == nullptr) return {false, SystemMessage(ERROR_INVALID_WINDOW_HANDLE)};
  if (!RegisterHotKey(window_.hwnd(), id, modifiers, key)) {
    const DWORD error = GetLastError();
    if (error == ERROR_HOTKEY_ALREADY_REGISTERED) return {false, std::string(kHotkeyTakenReason)};
    return {false, SystemMessage(error)};
  }
  registered_.insert(id);
  return {true, {}};
}

void Win32Hotkeys::Unregister(int id) {
  if (registered_.erase(id) > 0) UnregisterHotKey(window_.hwnd(), id);
}

bool Win32Hotkeys::OnMessage(UINT message, WPARAM wParam, LPARAM) {
  if (message != WM_HOTKEY) return false;
  // wParam carries the id given at registration. Without a handler the press still counts as
  // handled.
  if (handler_) handler_(static_cast<int>(wParam));
  return true;
}

}  // namespace tapwright
