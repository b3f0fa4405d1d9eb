#pragma once
#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <string>

#include "child_process.h"

namespace tapwright::testing {

// The main() of a test program that drives Tapwright.exe, whose path it is given: keeps the path in
// programPath and runs the tests; 2 when the path is missing.
inline int RunTestsOfProgram(int argc, char** argv, std::wstring& programPath) {
  ::testing::InitGoogleTest(&argc, argv);
  const std::optional<std::wstring> path = PathArgument(argc, argv, "PATH-OF-Tapwright.exe");
  if (!path) return 2;
  programPath = *path;
  return RUN_ALL_TESTS();
}

// The same for a test that also gives the user's own keys and pointer through xdotool, whose Unix path
// follows the program's.
inline int RunTestsOfProgramWithXdotool(int argc, char** argv, std::wstring& programPath,
                                        std::wstring& xdotoolPath) {
  ::testing::InitGoogleTest(&argc, argv);
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s PATH-OF-Tapwright.exe PATH-OF-XDOTOOL\n", argv[0]);
    return 2;
  }
  programPath = WindowsPath(argv[1]);
  xdotoolPath = WindowsPath(argv[2]);
  return RUN_ALL_TESTS();
}

}  // namespace tapwright::testing
