/*
 * Runs each command once against a player state set by hand and checks what it leaves behind. What
 * a press does depends on whether a playback is running and whether it is locked. The start
 * callback just counts its calls, so no script plays here and a row that starts still ends with
 * IsPlaying false.
 */
#include "shell/playback_commands.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace tapwright {
namespace {

struct CommandCase {
  std::string name;
  bool playing;
  // While a playback runs, the lock makes both hotkeys and the pause line do nothing; the button
  // aborts regardless.
  bool locked;
  std::function<void(PlaybackCommands&)> act;
  int expectedStarts;
  bool expectedPlaying;
  bool expectedAbort;
  std::int32_t expectedLoops;
  std::int32_t expectedLine;
};

TEST(PlaybackCommands, HotkeysAndThePlayButtonStartStopOrLeaveThePlayback) {
  const auto playAbort = [](PlaybackCommands& c) { c.OnPlayAbortHotkey(); };
  const auto pauseResume = [](PlaybackCommands& c) { c.OnPauseResumeHotkey(); };
  const auto button = [](PlaybackCommands& c) { c.OnPlayButton(); };
  const auto pauseLine = [](PlaybackCommands& c) { c.RequestPause(); };
  // The state before each case: 2 loops left, line 7.
  const CommandCase cases[] = {
      {"play hotkey starts over", false, false, playAbort, 1, false, false, -1, 0},
      {"play hotkey aborts", true, false, playAbort, 0, false, true, -1, 0},
      {"play hotkey locked", true, true, playAbort, 0, true, false, 2, 7},
      {"pause hotkey resumes where it stopped", false, false, pauseResume, 1, false, false, 2, 7},
      {"pause hotkey pauses", true, false, pauseResume, 0, false, false, 2, 7},
      {"pause hotkey locked", true, true, pauseResume, 0, true, false, 2, 7},
      {"pause line pauses", true, false, pauseLine, 0, false, false, 2, 7},
      {"pause line locked", true, true, pauseLine, 0, true, false, 2, 7},
      {"button starts", false, false, button, 1, false, false, 2, 7},
      {"button aborts", true, false, button, 0, false, true, 2, 7},
      {"button aborts despite the lock", true, true, button, 0, false, true, 2, 7},
  };
  for (const CommandCase& c : cases) {
    // A fresh player per row keeps an abort request of one row out of the next.
    PlayerState player;
    player.IsPlaying = c.playing;
    player.PlayLocked = c.locked;
    player.RemainingLoops = 2;
    player.CurrentLine = 7;
    int starts = 0;
    PlaybackCommands commands(player, [&] { ++starts; });
    c.act(commands);
    EXPECT_EQ(starts, c.expectedStarts) << c.name;
    EXPECT_EQ(player.IsPlaying, c.expectedPlaying) << c.name;
    EXPECT_EQ(player.AbortRequested, c.expectedAbort) << c.name;
    EXPECT_EQ(player.RemainingLoops, c.expectedLoops) << c.name;
    EXPECT_EQ(player.CurrentLine, c.expectedLine) << c.name;
  }
}

}  // namespace
}  // namespace tapwright
