#pragma once
#include <optional>
#include <string>

namespace tapwright::testing {

// The paths a test program that drives Tapwright.exe is started with, as Wine sees them.
struct ProgramPaths {
  std::wstring tapwrightExe;
  // Given to the tests that make the user's own keys and pointer; empty otherwise.
  std::wstring xdotool;
};

// The built program's path and, when there, xdotool's Unix path after it; nothing, after printing how the
// program is used, when there are fewer or more.
std::optional<ProgramPaths> ProgramPathArguments(int argc, char** argv);

}  // namespace tapwright::testing
