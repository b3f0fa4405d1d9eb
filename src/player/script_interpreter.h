#pragma once
#include <string_view>

#include "platform/platform.h"
#include "player/block_commands.h"
#include "player/block_state.h"
#include "player/browser_commands.h"
#include "player/flow_commands.h"
#include "player/key_commands.h"
#include "player/mouse_commands.h"
#include "player/open_commands.h"
#include "player/player_state.h"
#include "player/script_line.h"
#include "player/window_commands.h"

namespace tapwright {

struct CommandFamilies {
  KeyCommands& keys;
  MouseCommands& mouse;
  WindowCommands& windows;
  BlockCommands& blocks;
  FlowCommands& flow;
  OpenCommands& opens;
  BrowserCommands& browser;
};

// Runs a script text line by line on the player and block state it is given.
class ScriptInterpreter {
 public:
  ScriptInterpreter(Platform& platform, PlayerState& player, BlockState& blocks, CommandFamilies commands);

  // Executes text from line CurrentLine. Returns past the last line (CurrentLine 0), when a stop request is
  // seen (CurrentLine on the line that would run next, or on the wait it interrupted), or when a line fails
  // (CurrentLine on that line). Lines are separated by CR LF only. An MF line runs its macro through here,
  // on the same state, and puts CurrentLine back on the MF line afterwards.
  // True when it ran past the last line, even if a stop request came with the last line.
  bool PlayScriptText(std::string_view text);

 private:
  enum class Outcome { kNextLine, kEndCall };
  Outcome Execute(const ScriptLine& line);
  void PumpAndSleep(std::uint32_t ms);
  void RunSubMacro(std::string_view path);

  Platform& platform_;
  PlayerState& player_;
  BlockState& blocks_;
  CommandFamilies commands_;
  int subMacroDepth_ = 0;
};

}  // namespace tapwright
