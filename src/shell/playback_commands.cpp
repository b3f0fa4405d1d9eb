/*
 * Turns key and button presses into changes of the shared player state, or into a call of
 * loopPlay_ when nothing is playing.
 */
#include "shell/playback_commands.h"

#include <utility>

namespace tapwright {

PlaybackCommands::PlaybackCommands(PlayerState& player, std::function<void()> loopPlay)
    : player_(player), loopPlay_(std::move(loopPlay)) {}

void PlaybackCommands::OnPlayAbortHotkey() {
  if (player_.PlayLocked) return;
  player_.RemainingLoops = -1;
  player_.CurrentLine = 0;
  if (player_.IsPlaying) {
    Abort();
  } else {
    loopPlay_();
  }
}

void PlaybackCommands::OnPauseResumeHotkey() {
  if (player_.PlayLocked) return;
  if (player_.IsPlaying) {
    // Unlike Abort, this leaves AbortRequested and CurrentLine alone, so the position is kept for
    // resuming.
    player_.IsPlaying = false;
  } else {
    loopPlay_();
  }
}

void PlaybackCommands::OnPlayButton() {
  if (player_.IsPlaying) {
    Abort();
  } else {
    loopPlay_();
  }
}

void PlaybackCommands::Abort() {
  player_.IsPlaying = false;
  player_.AbortRequested = true;
}

}  // namespace tapwright
