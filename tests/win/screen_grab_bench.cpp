// Prints what grabbing the screen costs under Wine: the whole virtual screen (into new memory, and into the
// memory of the last grab), a picture-sized piece of it and one pixel, each the mean of several runs after
// one that warms up. It reports figures only and never fails on time.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "bench_clock.h"
#include "platform/win32/win32_input_device.h"
#include "platform/win32/win32_screen.h"

namespace {

constexpr int kRuns = 10;

using tapwright::testing::NowMs;

struct Figures {
  double mean = 0;
  double fastest = 0;
  double slowest = 0;
};

template <typename Work>
Figures Measure(Work work) {
  work();
  std::vector<double> times;
  for (int i = 0; i < kRuns; ++i) {
    const double start = NowMs();
    work();
    times.push_back(NowMs() - start);
  }
  Figures figures;
  for (const double t : times) figures.mean += t / kRuns;
  figures.fastest = *std::min_element(times.begin(), times.end());
  figures.slowest = *std::max_element(times.begin(), times.end());
  return figures;
}

void Print(const char* what, const Figures& f) {
  std::printf("%s: %.2f ms mean of %d (fastest %.2f, slowest %.2f)\n", what, f.mean, kRuns, f.fastest,
              f.slowest);
}

}  // namespace

int main() {
  SetProcessDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2);
  tapwright::Win32InputDevice input;
  tapwright::Win32Screen screen(input);
  const tapwright::WindowRect all = input.VirtualScreen();
  std::size_t pixels = 0;
  const Figures whole = Measure([&] { pixels = screen.Grab(all).image.pixels.size(); });
  std::printf("virtual screen %dx%d, %zu pixels grabbed\n", all.right - all.left, all.bottom - all.top,
              pixels);
  Print("grab of the whole screen into new memory", whole);
  tapwright::ScreenGrab kept;
  Print("grab of the whole screen into the last grab's memory, as a wait does",
        Measure([&] { screen.GrabInto(all, kept); }));
  Print("grab of 64x64 into the last grab's memory", Measure([&] {
          screen.GrabInto({100, 100, 164, 164}, kept);
        }));
  Print("one pixel", Measure([&] { screen.PixelAt(640, 512); }));
  return pixels == 0 ? 1 : 0;
}
