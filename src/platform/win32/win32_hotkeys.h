#pragma once
#include <set>

#include "platform/hotkeys.h"
#include "platform/win32/win32_service_window.h"

namespace tapwright {

// RegisterHotKey on a service window of its own; WM_HOTKEY reaches the handler.
class Win32Hotkeys final : public Hotkeys {
 public:
  Win32Hotkeys();
  ~Win32Hotkeys() override;
  Win32Hotkeys(const Win32Hotkeys&) = delete;
  Win32Hotkeys& operator=(const Win32Hotkeys&) = delete;

  void SetHandler(std::function<void(int id)> handler) override;
  // Other failures than a taken combination give the system's own message.
  HotkeyOutcome Register(int id, std::uint32_t modifiers, std::uint32_t key) override;
  void Unregister(int id) override;

 private:
  bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam);

  std::function<void(int id)> handler_;
  std::set<int> registered_;
  // Last, so that it goes first and no message reaches a half-destroyed object.
  ServiceWindow window_;
};

}  // namespace tapwright
