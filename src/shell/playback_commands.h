#pragma once
#include <functional>

#include "player/pause_request.h"
#include "player/player_state.h"

namespace tapwright {

// What the Play/Abort and Pause/Resume hotkeys and the Play button do: they start a playback when none
// runs and otherwise only change the player state, which the running playback reads between lines.
class PlaybackCommands final : public PauseRequest {
 public:
  // loopPlay: runs one whole playback (PlayLoop) from what the state says.
  PlaybackCommands(PlayerState& player, std::function<void()> loopPlay);

  // Starts over from the first line with a fresh count, or aborts a running playback; nothing while locked.
  void OnPlayAbortHotkey();
  // Pauses a running playback where it is, or resumes a paused one; nothing while locked.
  void OnPauseResumeHotkey();
  // The Play button, after its common prologue: aborts a running playback or starts one. The script lock
  // does not hold the button back.
  void OnPlayButton();
  // A "<pause>" line asks what the Pause/Resume hotkey would do.
  void RequestPause() override { OnPauseResumeHotkey(); }

 private:
  void Abort();

  PlayerState& player_;
  std::function<void()> loopPlay_;
};

}  // namespace tapwright
