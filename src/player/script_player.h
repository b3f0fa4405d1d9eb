#pragma once
#include "platform/platform.h"
#include "player/block_commands.h"
#include "player/block_state.h"
#include "player/browser_commands.h"
#include "player/flow_commands.h"
#include "player/input_module.h"
#include "player/key_commands.h"
#include "player/mouse_commands.h"
#include "player/open_commands.h"
#include "player/pause_request.h"
#include "player/player_state.h"
#include "player/screen_commands.h"
#include "player/script_interpreter.h"
#include "player/target_rights.h"
#include "player/window_commands.h"
#include "player/window_waits.h"

namespace tapwright {

// The player's machinery wired together over state that its owner keeps.
class ScriptPlayer {
 public:
  // pause: what "<pause>" does; without one it pauses a playback by clearing IsPlaying unless locked.
  ScriptPlayer(Platform& platform, PlayerState& player, BlockState& blocks, PauseRequest* pause = nullptr);

  ScriptInterpreter& Interpreter() { return interpreter_; }
  InputModule& Input() { return input_; }
  TargetRightsWatch& Rights() { return rights_; }

  // One playback of text from its first line, inside a PlaybackScope, with the blocks reset first.
  void PlayOnce(std::string_view text);

 private:
  Platform& platform_;
  PlayerState& player_;
  BlockState& blocks_;
  InputModule input_;
  TargetRightsWatch rights_;
  KeyCommands keys_;
  MouseCommands mouse_;
  WindowCommands windows_;
  BlockCommands blockCommands_;
  PauseByClearingPlaying defaultPause_;
  FlowCommands flow_;
  OpenCommands opens_;
  BrowserCommands browser_;
  WindowWaits windowWaits_;
  ScreenCommands screen_;
  ScriptInterpreter interpreter_;
};

// Held for the length of one playback: 1 ms timer steps while it runs, and nothing left pressed when it ends,
// however it ends.
class PlaybackScope {
 public:
  PlaybackScope(Clock& clock, InputModule& input);
  ~PlaybackScope();
  PlaybackScope(const PlaybackScope&) = delete;
  PlaybackScope& operator=(const PlaybackScope&) = delete;

 private:
  HighResolutionScope resolution_;
  InputModule& input_;
};

}  // namespace tapwright
