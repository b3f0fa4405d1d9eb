// The main() of every benchmark that drives Tapwright.exe.
#include <optional>

#include "program_bench.h"
#include "program_paths.h"

int main(int argc, char** argv) {
  const std::optional<tapwright::testing::ProgramPaths> paths =
      tapwright::testing::ProgramPathArguments(argc, argv);
  if (!paths) return 2;
  return tapwright::testing::RunBenchmark(*paths);
}
