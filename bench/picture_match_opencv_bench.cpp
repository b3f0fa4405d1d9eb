// OpenCV's template search on the same buffers, for comparison: the sum of squared differences at every
// position, then its smallest value, on one thread.
#include <benchmark/benchmark.h>

#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#include <string>

#include "picture_scenes.h"

namespace {

using namespace tapwright;
using namespace tapwright::bench;

// Wraps the pixels without copying them: four bytes a pixel, the unused alpha byte zero throughout.
cv::Mat Wrap(const PixelImage& image) {
  return cv::Mat(image.height, image.width, CV_8UC4, const_cast<std::uint32_t*>(image.pixels.data()));
}

void MatchTemplate(benchmark::State& state, const SearchScene& scene) {
  cv::setNumThreads(1);
  const cv::Mat screen = Wrap(scene.screen());
  const cv::Mat picture = Wrap(scene.picture());
  cv::Mat differences;
  for (auto _ : state) {
    cv::matchTemplate(screen, picture, differences, cv::TM_SQDIFF);
    double smallest = 0;
    cv::Point place;
    cv::minMaxLoc(differences, &smallest, nullptr, &place, nullptr);
    benchmark::DoNotOptimize(place);
  }
}

const bool kRegistered = [] {
  for (const SearchScene& scene : kSearchScenes) {
    benchmark::RegisterBenchmark((std::string("OpenCvMatchTemplate/") + scene.name).c_str(),
                                 [&scene](benchmark::State& state) { MatchTemplate(state, scene); })
        ->Unit(benchmark::kMillisecond);
  }
  return true;
}();

}  // namespace
