#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/platform.h"
#include "player/block_commands.h"
#include "player/block_state.h"
#include "player/browser_commands.h"
#include "player/flow_commands.h"
#include "player/key_commands.h"
#include "player/mouse_commands.h"
#include "player/open_commands.h"
#include "player/player_state.h"
#include "player/screen_commands.h"
#include "player/script_line.h"
#include "player/window_commands.h"
#include "player/window_waits.h"

namespace tapwright {

struct CommandFamilies {
  KeyCommands& keys;
  MouseCommands& mouse;
  WindowCommands& windows;
  BlockCommands& blocks;
  FlowCommands& flow;
  OpenCommands& opens;
  BrowserCommands& browser;
  WindowWaits& windowWaits;
  ScreenCommands& screen;
};

// Runs a script text line by line on the player and block state it is given.
class ScriptInterpreter {
 public:
  ScriptInterpreter(Platform& platform, PlayerState& player, BlockState& blocks, CommandFamilies commands);

  // Executes text from line CurrentLine. Returns past the last line (CurrentLine 0), when a stop request is
  // seen (CurrentLine on the line that would run next, or on the wait it interrupted), or when a line fails
  // (CurrentLine on that line, and the player's Failure says why). Lines are separated by CR LF only. An MF
  // line runs its macro through here, on the same state, and puts CurrentLine back on the MF line afterwards;
  // a line that fails in the macro fails the MF line.
  // True when it ran past the last line, even if a stop request came with the last line.
  bool PlayScriptText(std::string_view text);

 private:
  // A sub-macro's text and its lines, shared by every call of the same file that is running at the moment.
  struct LoadedMacro {
    std::string text;
    std::vector<std::string_view> lines;
  };

  enum class Outcome { kNextLine, kEndCall };
  bool PlayLines(const std::vector<std::string_view>& lines);
  Outcome Execute(const ScriptLine& line);
  void PumpAndSleep(std::uint32_t ms);
  void RunSubMacro(std::string_view path);
  std::shared_ptr<const LoadedMacro> LoadShared(std::string_view path);

  Platform& platform_;
  PlayerState& player_;
  BlockState& blocks_;
  CommandFamilies commands_;
  int subMacroDepth_ = 0;
  // The sub-macros running now, by the path their MF line gives: a macro that calls itself keeps one copy of
  // its text, not one per level. A call made when no other runs reads the file afresh.
  std::map<std::string, std::weak_ptr<const LoadedMacro>, std::less<>> running_;
};

}  // namespace tapwright
