// Scheduled runs: loading the schedule and the timer's check.
#include "settings/setting_keys.h"
#include "shell/main_controller.h"

namespace tapwright {
namespace {

constexpr std::uint32_t kScheduleCheckPeriodMs = 800;

}  // namespace

void MainController::LoadSchedule() {
  schedule_.Load(DecodeScheduleList(settings_->ReadIniString(setting::kAuto)),
                 platform_.clock.LocalSecondsNow());
  if (schedule_.Empty()) {
    platform_.timers.Stop(kScheduleTimer);
    return;
  }
  platform_.timers.Start(kScheduleTimer, kScheduleCheckPeriodMs);
}

void MainController::CheckSchedule() {
  // A due time that passes meanwhile is not caught up. A recording would take in what the macro types, and
  // a modal window waits for the user, as with the hotkeys.
  if (player_.IsPlaying || Recording() || modalWindows_ > 0) return;
  schedule_.Check(
      programStartSecond_, [this] { return platform_.clock.LocalSecondsNow(); },
      [this](const std::string& path) { PlayScheduledFile(path); });
}

void MainController::PlayScheduledFile(const std::string& path) {
  if (!rapidFire_.mode) {
    PlayFileInEditor(path);
    return;
  }
  // As the Play/Abort key in a rapid-fire mode: the repetition stops and nothing plays; the editor keeps
  // what the mode shows.
  if (platform_.files.GetPathKind(path) != PathKind::kFile) return;
  const std::string kept = view_.EditorText();
  StopRapidFire();
  view_.SetEditorText(kept);
}

}  // namespace tapwright
