// The main() of a benchmark whose cases are registered at run time (one per
// level file): the standard flags, then `registerAll`, then the run.
#pragma once

#include <benchmark/benchmark.h>

namespace benchmain {

inline int run(int argc, char** argv, void (*registerAll)()) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  registerAll();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

}  // namespace benchmain
