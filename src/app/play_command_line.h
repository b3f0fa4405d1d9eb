#pragma once
#include <string>
#include <string_view>

#include "platform/platform.h"

namespace tapwright {

inline constexpr int kExitPlayed = 0;
inline constexpr int kExitNoMacro = 1;
inline constexpr int kExitUsage = 2;

struct CommandLineOutcome {
  int exitStatus = kExitPlayed;
  // What to tell the user; empty when there is nothing to say.
  std::string message;
};

// Plays, once, the first argument that names an existing file; otherwise says why nothing was played.
// commandLine: the whole command line, program name first.
CommandLineOutcome PlayCommandLine(Platform& platform, std::string_view commandLine);

}  // namespace tapwright
