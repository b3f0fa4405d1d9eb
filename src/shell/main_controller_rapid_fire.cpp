// The rapid-fire modes: choosing one, and stopping its repetition.
#include <string>

#include "shell/main_controller.h"
#include "shell/number_box_value.h"

namespace tapwright {
namespace {

constexpr std::uint32_t kPollPeriodMs = 50;
constexpr std::uint32_t kStopPauseMs = 500;

std::string_view ModeCaption(RapidFireMode mode) {
  switch (mode) {
    case RapidFireMode::kKey: return "キー連打(Start/Stop)";
    case RapidFireMode::kMouseToggle: return "マウス連打(Start/Stop)";
    case RapidFireMode::kMouseHold: return "マウス連打(Push)";
  }
  return "Tapwright";
}

}  // namespace

void MainController::OnRapidFireItem(RapidFireMode mode) {
  // The mode takes the poll, the editor and the controls, which the recording holds.
  if (Recording()) return;
  files_->SetCurrentFile("");
  platform_.timers.Stop(kPollTimer);
  platform_.timers.Stop(kRapidFireTimer);
  rapidFire_.mode = rapidFire_.mode == mode ? std::nullopt : std::optional(mode);
  rapidFire_.code = 0;
  if (!rapidFire_.mode) {
    SetTitle("Tapwright");
    view_.SetMainControlsEnabled(true);
    view_.SetEditorLocked(false);
    ChangeIcon(WindowIcon::kIdle);
    return;
  }
  SetTitle(ModeCaption(mode));
  if (mode == RapidFireMode::kMouseHold) {
    platform_.timers.Start(kRapidFireTimer, RapidFireIntervalMs());
  } else {
    platform_.timers.Start(kPollTimer, kPollPeriodMs);
  }
  view_.SetMainControlsEnabled(false);
  view_.SetEditorLocked(true);
  ChangeIcon(mode == RapidFireMode::kKey ? WindowIcon::kKeyRapidFire : WindowIcon::kMouseRapidFire);
}

std::uint32_t MainController::RapidFireIntervalMs() {
  // A number typed past the box's range counts as the nearer end, as the box shows it once left.
  const std::string typed = view_.RapidFireIntervalText();
  if (!typed.empty()) rapidFire_.intervalMs = std::stoi(NumberInRange(typed, kIntervalRange));
  return static_cast<std::uint32_t>(rapidFire_.intervalMs);
}

void MainController::StopRapidFire() {
  if (!platform_.timers.IsRunning(kRapidFireTimer)) return;
  platform_.timers.Stop(kRapidFireTimer);
  platform_.events.ProcessPendingEvents();
  platform_.clock.SleepMilliseconds(kStopPauseMs);
  view_.SetEditorText("");
  rapidFire_.code = 0;
}

}  // namespace tapwright
