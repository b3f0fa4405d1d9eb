#include "program_paths.h"

#include <cstdio>

#include "child_process.h"

namespace tapwright::testing {

std::optional<ProgramPaths> ProgramPathArguments(int argc, char** argv) {
  if (argc != 2 && argc != 3) {
    std::fprintf(stderr, "usage: %s PATH-OF-Tapwright.exe [PATH-OF-XDOTOOL]\n", argv[0]);
    return std::nullopt;
  }
  ProgramPaths paths{.tapwrightExe = WindowsPath(argv[1])};
  if (argc == 3) paths.xdotool = WindowsPath(argv[2]);
  return paths;
}

}  // namespace tapwright::testing
