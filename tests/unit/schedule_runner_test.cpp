// The schedule runner on its own, with the program's state as flags: what it does with entries that fall
// due while the program is held, busy or ending.
#include "shell/schedule_runner.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "support/fake_desktop.h"

namespace tapwright {
namespace {

constexpr std::int64_t kNine = 20'000 * kSecondsPerDay + 9 * 3600;
constexpr std::string_view kIniPath = "C:\\Tapwright\\setting.ini";
const std::string kA = "C:\\Tapwright\\Macro\\a.txt";
const std::string kB = "C:\\Tapwright\\Macro\\b.txt";
// a every 2 seconds from the load, b daily at 9:00:03.
const std::string kBoth = "インターバル,0:00:02," + kA + "|毎日,9:00:03," + kB;

class ScheduleRunnerTest : public ::testing::Test {
 public:
  ScheduleRunnerTest() { desktop.SetLocalTime(kNine); }

  // Loads this schedule at 9:00:00.
  void Load(const std::string& schedule) {
    desktop.AddFile(std::string(kIniPath),
                    desktop.codec.EncodeCp932("[Macro]\r\nAuto=" + schedule + "\r\n").value());
    const SettingsFile settings(desktop.platform().files, desktop.platform().codec, std::string(kIniPath));
    runner.Load(settings);
  }
  // One check in each second after 9:00:00, from this one to that one.
  void CheckSeconds(std::int64_t first, std::int64_t last) {
    for (std::int64_t second = first; second <= last; ++second) {
      desktop.SetLocalTime(kNine + second);
      runner.Check();
    }
  }

  testing::FakeDesktop desktop;
  bool playing = false;
  bool held = false;
  std::vector<std::string> played;
  ScheduleRunner runner{desktop.platform(),
                        {.playing = [this] { return playing; },
                         .held = [this] { return held; },
                         .play = [this](const std::string& path) { played.push_back(path); }}};
};

TEST_F(ScheduleRunnerTest, WhatFallsDueWhileHeldRunsOnceEachInTheOrderItFellDue) {
  Load(kBoth);
  held = true;
  CheckSeconds(1, 6);
  EXPECT_TRUE(played.empty());
  held = false;
  CheckSeconds(7, 7);
  EXPECT_EQ(played, (std::vector<std::string>{kA, kB}));
}

TEST_F(ScheduleRunnerTest, AReloadKeepsOnlyTheHeldRunsWhoseEntryIsStillOn) {
  Load(kBoth);
  held = true;
  CheckSeconds(1, 4);
  Load("停止,0:00:02," + kA + "|毎日,9:00:03," + kB);
  held = false;
  runner.Check();
  EXPECT_EQ(played, std::vector<std::string>{kB});
}

TEST_F(ScheduleRunnerTest, NothingHeldBackRunsOnceTheProgramEnds) {
  Load(kBoth);
  held = true;
  CheckSeconds(1, 4);
  runner.Shutdown();
  held = false;
  CheckSeconds(5, 5);
  EXPECT_TRUE(played.empty());
}

TEST_F(ScheduleRunnerTest, ADueTimeThatPassesDuringAPlaybackIsNotCaughtUp) {
  Load(kBoth);
  playing = true;
  CheckSeconds(1, 4);
  playing = false;
  CheckSeconds(5, 5);
  EXPECT_TRUE(played.empty());
}

}  // namespace
}  // namespace tapwright
