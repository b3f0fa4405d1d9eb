#include "shell/schedule_runner.h"

#include <algorithm>
#include <utility>

#include "settings/setting_keys.h"
#include "shell/main_commands.h"

namespace tapwright {
namespace {

constexpr std::uint32_t kScheduleCheckPeriodMs = 800;
constexpr std::string_view kStoppedKind = "停止";

bool StillScheduled(const std::vector<ScheduleEntry>& entries, const std::string& path) {
  return std::ranges::any_of(
      entries, [&](const ScheduleEntry& entry) { return entry.path == path && entry.kind != kStoppedKind; });
}

}  // namespace

void ScheduleRunner::Load(const SettingsFile& settings) {
  const std::vector<ScheduleEntry> entries = DecodeScheduleList(settings.Read(setting::kAuto));
  schedule_.Load(entries, platform_.clock.LocalSecondsNow());
  // What fell due under the options dialog runs only when the user kept its entry there.
  std::erase_if(deferredRuns_, [&](const std::string& path) { return !StillScheduled(entries, path); });
  if (schedule_.Empty()) {
    platform_.timers.Stop(kScheduleTimer);
    return;
  }
  platform_.timers.Start(kScheduleTimer, kScheduleCheckPeriodMs);
}

void ScheduleRunner::Check() {
  if (hooks_.playing()) return;
  // What falls due while held runs once when it is over.
  if (!hooks_.held()) RunDeferred();
  schedule_.Check(
      programStartSecond_, [this] { return platform_.clock.LocalSecondsNow(); },
      [this](const std::string& path) {
        if (hooks_.held()) {
          Defer(path);
        } else {
          hooks_.play(path);
        }
      });
}

void ScheduleRunner::Stop() { platform_.timers.Stop(kScheduleTimer); }

void ScheduleRunner::Defer(const std::string& path) {
  if (std::ranges::find(deferredRuns_, path) == deferredRuns_.end()) deferredRuns_.push_back(path);
}

void ScheduleRunner::RunDeferred() {
  // Taken first: the playbacks pump events, and what falls due meanwhile is judged afresh.
  const std::vector<std::string> runs = std::exchange(deferredRuns_, {});
  for (const std::string& path : runs) {
    if (shutDown_) return;
    hooks_.play(path);
  }
}

}  // namespace tapwright
