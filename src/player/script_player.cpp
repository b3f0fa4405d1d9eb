#include "player/script_player.h"

namespace tapwright {

ScriptPlayer::ScriptPlayer(Platform& platform, PlayerState& player, BlockState& blocks)
    : input_(platform.input),
      keys_(platform, input_),
      flow_(player, blocks),
      interpreter_(platform, player, blocks, CommandFamilies{keys_, mouse_, windows_, flow_, browser_}) {}

PlaybackScope::PlaybackScope(Clock& clock, InputModule& input) : resolution_(clock), input_(input) {}

PlaybackScope::~PlaybackScope() { input_.ReleaseHeldInput(); }

}  // namespace tapwright
