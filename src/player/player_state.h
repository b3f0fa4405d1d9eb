#pragma once
#include <cstdint>
#include <optional>

#include "platform/window_handle.h"
#include "player/playback_speed.h"
#include "player/script_failure.h"

namespace tapwright {

// The meeting point of the player, the hotkeys, the buttons and the schedule.
struct PlayerState {
  // Clearing it is the request to stop or pause at the next check.
  bool IsPlaying = false;
  bool AbortRequested = false;
  // Set by the script line "lock": the playback hotkeys are ignored meanwhile.
  bool PlayLocked = false;
  // Repetitions still to run, counting the one in progress; below 1 means "determine afresh".
  std::int32_t RemainingLoops = -1;
  // 0-based line the interpreter executes next.
  std::int32_t CurrentLine = 0;
  WindowHandle LastForeignWindow = 0;
  // Why the last playback stopped at a line; empty when it did not. A failure ends the whole playback.
  std::optional<ScriptFailure> Failure;
  // The program's main window, owner of what a script opens; 0 while there is none.
  WindowHandle MainWindow = 0;
  // How long a W line waits for its window, in milliseconds (the option "ウィンドウを待つ"); 0 does not wait.
  std::uint32_t WindowLineWaitMs = 0;
  // The playback speed in percent: the wait lines take 100 / SpeedPercent of their time.
  std::int32_t SpeedPercent = kNormalSpeedPercent;
};

}  // namespace tapwright
