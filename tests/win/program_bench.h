#pragma once
#include "program_paths.h"

namespace tapwright::testing {

// What a benchmark that drives Tapwright.exe measures, called by the main() of program_bench_main.cpp:
// prints its figures; 0 when it ran to the end.
int RunBenchmark(const ProgramPaths& paths);

}  // namespace tapwright::testing
