// One full search of a 64x64 picture in a 1920x1080 screen on one thread, with each kernel.
#include <benchmark/benchmark.h>

#include <string>

#include "picture_scenes.h"
#include "player/picture_match.h"

namespace {

using namespace tapwright;
using namespace tapwright::bench;

void Search(benchmark::State& state, const SearchScene& scene, MatchKernel kernel) {
  // The scene's images are built on the first call and kept, so fetching them here keeps that work
  // out of the timing.
  const PixelImage& screen = scene.screen();
  const PixelImage& picture = scene.picture();
  for (auto _ : state) {
    const std::optional<ImagePoint> place = FindPicture(screen, picture, scene.tolerance, kernel);
    benchmark::DoNotOptimize(place);
    // Checks only whether a place was found, not which one.
    if (place.has_value() != scene.present) state.SkipWithError("the search gave the wrong answer");
  }
}

// Initialising this constant registers the benchmarks before main runs them.
const bool kRegistered = [] {
  for (const SearchScene& scene : kSearchScenes) {
    for (const auto& [kernel, kernelName] :
         {std::pair{MatchKernel::kScalar, "Scalar"}, std::pair{MatchKernel::kVector, "Sse2"}}) {
      // The scene can be captured by reference because kSearchScenes lives as long as the program.
      // The kernel is copied, as the list it comes from is gone when the benchmark runs.
      benchmark::RegisterBenchmark(
          (std::string("FindPicture/") + kernelName + "/" + scene.name).c_str(),
          [&scene, kernel = kernel](benchmark::State& state) { Search(state, scene, kernel); })
          ->Unit(benchmark::kMillisecond);
    }
  }
  return true;
}();

}  // namespace

BENCHMARK_MAIN();
