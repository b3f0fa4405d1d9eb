#pragma once
#include <gtest/gtest.h>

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

}  // namespace tapwright::testing
