#include "player/script_player.h"

namespace tapwright {

ScriptPlayer::ScriptPlayer(Platform& platform, PlayerState& player, BlockState& blocks)
    : platform_(platform),
      player_(player),
      input_(platform.input),
      keys_(platform, input_),
      mouse_(platform, input_, player),
      windows_(platform, player, blocks),
      flow_(player, blocks),
      interpreter_(platform, player, blocks, CommandFamilies{keys_, mouse_, windows_, flow_, browser_}) {}

void ScriptPlayer::PlayOnce(std::string_view text) {
  PlaybackScope scope(platform_.clock, input_);
  player_.IsPlaying = true;
  player_.CurrentLine = 0;
  interpreter_.PlayScriptText(text);
  player_.IsPlaying = false;
}

PlaybackScope::PlaybackScope(Clock& clock, InputModule& input) : resolution_(clock), input_(input) {}

PlaybackScope::~PlaybackScope() { input_.ReleaseHeldInput(); }

}  // namespace tapwright
