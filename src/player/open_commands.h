#pragma once
#include <string_view>

#include "platform/platform.h"
#include "player/player_state.h"

namespace tapwright {

// Opens through the shell's association and waits, at most kProgramIdleBoundMs and never past a stop
// request, until a program it started is ready for input. False when the shell could not open it.
bool OpenWithShell(Platform& platform, const PlayerState& player, WindowHandle owner, std::string_view file,
                   std::string_view parameters, std::string_view directory);

// Lines that open a folder, a file, a web address or a program. A failure of the shell shows nothing and the
// script goes on; only a folder window that cannot be started is a run-time error.
class OpenCommands {
 public:
  OpenCommands(Platform& platform, const PlayerState& player);

  // l: the lower-cased line, an existing folder.
  void OpenFolder(std::string_view l);
  // l: the lower-cased line, an existing file.
  void OpenFile(std::string_view l);
  // o: the line as written, so the address keeps its letter case.
  void OpenUrl(std::string_view o);
  // o: "program,arguments" as written.
  void RunProgram(std::string_view o);

 private:
  Platform& platform_;
  const PlayerState& player_;
};

}  // namespace tapwright
