// Scheduled runs: loading the schedule and the timer's check.
#include <algorithm>
#include <utility>

#include "settings/setting_keys.h"
#include "shell/main_controller.h"

namespace tapwright {
namespace {

constexpr std::uint32_t kScheduleCheckPeriodMs = 800;
constexpr std::string_view kStoppedKind = "停止";

bool StillScheduled(const std::vector<ScheduleEntry>& entries, const std::string& path) {
  return std::ranges::any_of(
      entries, [&](const ScheduleEntry& entry) { return entry.path == path && entry.kind != kStoppedKind; });
}

}  // namespace

void MainController::LoadSchedule() {
  const std::vector<ScheduleEntry> entries = DecodeScheduleList(settings_->Read(setting::kAuto));
  schedule_.Load(entries, platform_.clock.LocalSecondsNow());
  // What fell due under the options dialog runs only when the user kept its entry there.
  std::erase_if(deferredRuns_, [&](const std::string& path) { return !StillScheduled(entries, path); });
  if (schedule_.Empty()) {
    platform_.timers.Stop(kScheduleTimer);
    return;
  }
  platform_.timers.Start(kScheduleTimer, kScheduleCheckPeriodMs);
}

void MainController::CheckSchedule() {
  // A due time that passes during a playback is not caught up.
  if (player_.IsPlaying) return;
  // A recording would take in what the macro types, and a modal window waits for the user: what falls due
  // meanwhile runs once when they are over.
  const auto held = [this] { return Recording() || modalWindows_ > 0; };
  if (!held()) RunDeferredScheduledRuns();
  schedule_.Check(
      programStartSecond_, [this] { return platform_.clock.LocalSecondsNow(); },
      [this, &held](const std::string& path) {
        if (held()) {
          DeferScheduledRun(path);
        } else {
          PlayScheduledFile(path);
        }
      });
}

void MainController::DeferScheduledRun(const std::string& path) {
  if (std::ranges::find(deferredRuns_, path) == deferredRuns_.end()) deferredRuns_.push_back(path);
}

void MainController::RunDeferredScheduledRuns() {
  // Taken first: the playbacks pump events, and what falls due meanwhile is judged afresh.
  const std::vector<std::string> runs = std::exchange(deferredRuns_, {});
  for (const std::string& path : runs) {
    if (unloaded_) return;
    PlayScheduledFile(path);
  }
}

void MainController::PlayScheduledFile(const std::string& path) {
  if (!rapidFire_.mode) {
    PlayFileInEditor(path);
    return;
  }
  // As the Play/Abort key in a rapid-fire mode: the repetition stops and nothing plays.
  if (platform_.files.GetPathKind(path) == PathKind::kFile) StopRapidFire();
}

}  // namespace tapwright
