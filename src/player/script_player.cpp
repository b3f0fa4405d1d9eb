#include "player/script_player.h"

namespace tapwright {

ScriptPlayer::ScriptPlayer(Platform& platform, PlayerState& player, BlockState& blocks, PauseRequest* pause)
    : platform_(platform),
      player_(player),
      blocks_(blocks),
      input_(platform.input),
      rights_(platform.windows, platform.processes),
      keys_(platform, input_),
      mouse_(platform, input_, player),
      windows_(platform, player, blocks),
      blockCommands_(player, blocks),
      defaultPause_(player),
      flow_(platform, input_, player, blocks, pause != nullptr ? *pause : defaultPause_),
      opens_(platform, player),
      browser_(platform, player),
      windowWaits_(platform, player, windows_),
      screen_(platform, player, blocks),
      interpreter_(platform, player, blocks,
                   CommandFamilies{keys_, mouse_, windows_, blockCommands_, flow_, opens_, browser_,
                                   windowWaits_, screen_}) {
  // Only a playback's own input is looked at, not what is let go of when it ends.
  input_.beforeSend = [this] {
    if (player_.IsPlaying) rights_.BeforeInput();
  };
}

void ScriptPlayer::PlayOnce(std::string_view text) {
  PlaybackScope scope(platform_.clock, input_);
  blocks_ = BlockState{};
  player_.IsPlaying = true;
  player_.CurrentLine = 0;
  player_.Failure.reset();
  rights_.StartPlayback();
  interpreter_.PlayScriptText(text);
  player_.IsPlaying = false;
}

PlaybackScope::PlaybackScope(Clock& clock, InputModule& input) : resolution_(clock), input_(input) {}

// The body runs before resolution_ is destroyed, so held input is released while the fine timer
// steps still apply.
PlaybackScope::~PlaybackScope() { input_.ReleaseHeldInput(); }

}  // namespace tapwright
