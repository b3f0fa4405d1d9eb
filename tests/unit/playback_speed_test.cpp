#include "player/playback_speed.h"

#include <gtest/gtest.h>

#include <string>

#include "support/script_harness.h"

namespace tapwright {
namespace {

using testing::ScriptHarness;

// What a script takes on the virtual clock at a speed.
std::uint32_t ElapsedAt(std::int32_t speedPercent, const std::string& script) {
  ScriptHarness h;
  h.player.SpeedPercent = speedPercent;
  return h.Elapsed(script);
}

// A wait line of n waits until more than (n at the speed) - 13 ms have passed; the line adds its 1 ms.
TEST(PlaybackSpeed, ScalesEveryWaitLineBeforeTheThirteenMillisecondsComeOff) {
  struct Case {
    std::string line;
    std::int32_t speed;
    std::uint32_t elapsed;
  };
  const Case cases[] = {
      {"1000", 100, 989}, {"1000", 200, 489}, {"1000", 400, 239}, {"1000", 50, 1989}, {"1000", 25, 3989},
      {"1000", 150, 656}, {"1000", 133, 741}, {"20", 100, 9},     {"20", 200, 1},     {"20", 25, 69},
      {"13", 100, 2},     {"13", 200, 1},     {"13", 25, 41},     {"-100", 25, 1},    {"100.5", 200, 39},
      {"1e3", 400, 239},  {"30", 300, 1},     {"27", 200, 3},     {"25", 200, 2},     {"24", 200, 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ElapsedAt(c.speed, c.line), c.elapsed) << c.line << " at " << c.speed << "%";
  }
}

TEST(PlaybackSpeed, ScalesTheWaitsOfRecordedScriptsAndOfSubMacros) {
  const std::string recorded = "KEY a\r\n250\r\nKEY b\r\n1000\r\nKEY c";
  // Five lines of 1 ms each; the waits 237 + 1 and 987 + 1 at 100 %, 112 + 1 and 487 + 1 at 200 %.
  EXPECT_EQ(ElapsedAt(100, recorded), 1231u);
  EXPECT_EQ(ElapsedAt(200, recorded), 606u);
  ScriptHarness h;
  h.desktop.AddFile("C:\\wait.txt", "1000");
  h.player.SpeedPercent = 400;
  // The MF line and the macro's one line, each 1 ms, and the wait's 237 + 1.
  EXPECT_EQ(h.Elapsed("mf C:\\wait.txt"), 240u);
}

// The waits that the commands make themselves keep their length whatever the speed.
TEST(PlaybackSpeed, LeavesTheCommandsOwnPausesAndTimeLimitsAlone) {
  const std::string lines[] = {
      "w nowhere,none",            // 100 ms after a W line
      "printscreen",               // 100 ms after the snapshot key
      "@text",                     // 100 ms between the clipboard and Ctrl+V
      "WaitWin 700,nowhere,none",  // its time limit
      "WaitPix 700,5,5,123456,0",  // its time limit, looked at every 50 ms
  };
  for (const std::string& line : lines) {
    const std::uint32_t normal = ElapsedAt(100, line);
    EXPECT_GE(normal, 100u) << line;
    for (const std::int32_t speed : {25, 50, 200, 400}) {
      EXPECT_EQ(ElapsedAt(speed, line), normal) << line << " at " << speed << "%";
    }
  }
}

TEST(PlaybackSpeed, AStopEndsASlowedWaitAtOnce) {
  ScriptHarness h;
  h.player.SpeedPercent = 25;
  h.desktop.At(250, [&] { h.player.IsPlaying = false; });
  const std::uint32_t elapsed = h.Elapsed("KEY a\r\n10000\r\nKEY b");
  EXPECT_GE(elapsed, 250u);
  EXPECT_LE(elapsed, 253u);
  EXPECT_EQ(h.player.CurrentLine, 1);
}

TEST(PlaybackSpeed, TheTitleMarkGivesTheFactor) {
  const std::pair<std::int32_t, std::string> cases[] = {
      {100, ""},       {200, " ×2"},    {400, " ×4"},    {50, " ×0.5"},  {25, " ×0.25"}, {150, " ×1.5"},
      {125, " ×1.25"}, {133, " ×1.33"}, {101, " ×1.01"}, {110, " ×1.1"}, {99, " ×0.99"}, {300, " ×3"},
  };
  for (const auto& [speed, mark] : cases) EXPECT_EQ(SpeedMark(speed), mark) << speed;
}

}  // namespace
}  // namespace tapwright
