#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "options/schedule.h"
#include "platform/platform.h"
#include "settings/settings_file.h"

namespace tapwright {

// Plays the scheduled files when they fall due, checked on the schedule timer while the schedule has
// entries. What falls due while the program is held (a recording, a modal window) runs once after it.
class ScheduleRunner {
 public:
  struct Hooks {
    // A playback runs: a due time that passes meanwhile is not caught up.
    std::function<bool()> playing;
    // A recording would take in what the macro types, and a modal window waits for the user.
    std::function<bool()> held;
    std::function<void(const std::string& path)> play;
  };

  ScheduleRunner(Platform& platform, Hooks hooks) : platform_(platform), hooks_(std::move(hooks)) {}

  // The local second at which start-up ended, from which the entries that run at start count.
  void SetProgramStart(std::int64_t second) { programStartSecond_ = second; }
  // Reads the schedule afresh and checks it while it has entries.
  void Load(const SettingsFile& settings);
  // The tick of kScheduleTimer.
  void Check();
  // The program ends: what waits to run after a hold runs no more.
  void Shutdown() { shutDown_ = true; }
  // No more checks.
  void Stop();

 private:
  // Keeps what fell due while held for the first check after it, once.
  void Defer(const std::string& path);
  void RunDeferred();

  Platform& platform_;
  Hooks hooks_;
  Schedule schedule_;
  std::int64_t programStartSecond_ = 0;
  // Scheduled files that fell due while held, in the order they did.
  std::vector<std::string> deferredRuns_;
  bool shutDown_ = false;
};

}  // namespace tapwright
