// The main() of every GoogleTest program that drives Tapwright.exe.
#include "program_test_main.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <optional>

#include "program_paths.h"

namespace tapwright::testing {
namespace {

ProgramPaths paths;

}  // namespace

const std::wstring& TapwrightExe() { return paths.tapwrightExe; }

const std::wstring& XdotoolPath() {
  if (paths.xdotool.empty()) {
    std::fprintf(stderr, "this test needs PATH-OF-XDOTOOL after PATH-OF-Tapwright.exe\n");
    std::exit(2);
  }
  return paths.xdotool;
}

}  // namespace tapwright::testing

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  const std::optional<tapwright::testing::ProgramPaths> given =
      tapwright::testing::ProgramPathArguments(argc, argv);
  if (!given) return 2;
  tapwright::testing::paths = *given;
  return RUN_ALL_TESTS();
}
