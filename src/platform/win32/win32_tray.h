#pragma once
#include <functional>
#include <optional>

#include "platform/tray.h"
#include "platform/win32/win32_service_window.h"

namespace tapwright {

// Shell_NotifyIcon for a service window of its own, which also hears "TaskbarCreated" when the shell starts
// again and then shows a shown icon anew.
class Win32Tray final : public Tray {
 public:
  Win32Tray();
  ~Win32Tray() override;
  Win32Tray(const Win32Tray&) = delete;
  Win32Tray& operator=(const Win32Tray&) = delete;

  void SetHandler(std::function<void(TrayClick click)> handler) override;
  bool Add(WindowIcon icon) override;
  void Modify(WindowIcon icon) override;
  void Remove() override;
  bool IsShown() const override { return shown_.has_value(); }

  // The pictures live in the main window's image list, which the views load; until they give their source
  // the icon shows no picture. The handles stay theirs.
  void SetIconSource(std::function<HICON(WindowIcon icon)> source);

 private:
  bool Notify(DWORD action, WindowIcon icon);
  bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam);

  std::function<void(TrayClick click)> handler_;
  std::function<HICON(WindowIcon icon)> iconSource_;
  std::optional<WindowIcon> shown_;
  UINT taskbarCreated_ = 0;
  // Last, so that it goes first and no message reaches a half-destroyed object.
  ServiceWindow window_;
};

}  // namespace tapwright
