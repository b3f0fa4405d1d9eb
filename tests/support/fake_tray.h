#pragma once
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "platform/tray.h"

namespace tapwright::testing {

// The notification area with the program's one icon. It logs every change the program's calls made to the
// shell, in order, as the real backend would make them; a test clicks the icon and restarts the shell. It
// does not model the shell's menus, tooltips or balloons.
class FakeTray final : public Tray {
 public:
  enum class Change { kAdd, kModify, kRemove };
  struct Call {
    Change change = Change::kAdd;
    WindowIcon icon = WindowIcon::kIdle;
    friend bool operator==(const Call&, const Call&) = default;
  };

  void SetHandler(std::function<void(TrayClick click)> handler) override { handler_ = std::move(handler); }
  bool Add(WindowIcon icon) override;
  void Modify(WindowIcon icon) override;
  void Remove() override;
  bool IsShown() const override { return icon_.has_value(); }

  // The picture shown; nothing when the icon is not shown.
  std::optional<WindowIcon> icon() const { return icon_; }
  // The user clicks the icon; nothing happens while it is not shown.
  void Click(TrayClick click);
  // The shell ends and starts again: its notification area is empty until the program adds the icon back.
  void RestartShell();

  // The shell refuses to add the icon, as it does while it is not running.
  bool refuseAdd = false;
  std::vector<Call> calls;

 private:
  std::function<void(TrayClick click)> handler_;
  std::optional<WindowIcon> icon_;
};

}  // namespace tapwright::testing
