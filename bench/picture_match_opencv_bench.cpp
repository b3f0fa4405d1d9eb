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

// With threeChannels the pixels are first packed to three bytes, outside the timing, as OpenCV's own
// pictures usually are.
void MatchTemplate(benchmark::State& state, const SearchScene& scene, bool threeChannels) {
  cv::setNumThreads(1);
  cv::Mat screen = Wrap(scene.screen());
  cv::Mat picture = Wrap(scene.picture());
  if (threeChannels) {
    cv::cvtColor(screen, screen, cv::COLOR_BGRA2BGR);
    cv::cvtColor(picture, picture, cv::COLOR_BGRA2BGR);
  }
  cv::Mat differences;
  for (auto _ : state) {
    cv::matchTemplate(screen, picture, differences, cv::TM_SQDIFF);
    double smallest = 0;
    cv::Point place;
    cv::minMaxLoc(differences, &smallest, nullptr, &place, nullptr);
    benchmark::DoNotOptimize(place);
    // Only an exact copy is sure to have the smallest sum of all positions.
    const bool exactCopy = scene.present && scene.tolerance == 0;
    if (exactCopy && place != cv::Point(kPresentX, kPresentY))
      state.SkipWithError("OpenCV missed the picture");
  }
}

const bool kRegistered = [] {
  for (const SearchScene& scene : kSearchScenes) {
    for (const auto& [threeChannels, layout] : {std::pair{false, "Bgra"}, std::pair{true, "Bgr"}}) {
      benchmark::RegisterBenchmark((std::string("OpenCvMatchTemplate/") + layout + "/" + scene.name).c_str(),
                                   [&scene, threeChannels = threeChannels](benchmark::State& state) {
                                     MatchTemplate(state, scene, threeChannels);
                                   })
          ->Unit(benchmark::kMillisecond);
    }
  }
  return true;
}();

}  // namespace
