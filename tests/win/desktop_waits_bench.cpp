// Prints what the screen waits cost under Wine: one grab of the whole screen with a full search for a picture
// that is not there and for one near its end, and how long WaitImg takes to go on after a picture appears.
// It reports figures only and never fails on time.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "bench_clock.h"
#include "picture_window.h"
#include "platform/picture_files.h"
#include "platform/win32/win32_platform.h"
#include "player/picture_match.h"
#include "player/script_player.h"
#include "temp_folder.h"

namespace {

using tapwright::testing::NowMs;

constexpr int kRuns = 10;

struct Figures {
  double median = 0;
  double fastest = 0;
  double slowest = 0;
};

Figures Summarise(std::vector<double> times) {
  std::sort(times.begin(), times.end());
  return {times[times.size() / 2], times.front(), times.back()};
}

void Print(const char* what, const Figures& f) {
  std::printf("%s: %.2f ms median of %d (fastest %.2f, slowest %.2f)\n", what, f.median, kRuns, f.fastest,
              f.slowest);
}

void PumpMessages() {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
}

}  // namespace

int main() {
  tapwright::Win32Platform system;
  tapwright::Platform& platform = system.platform();
  const tapwright::WindowRect all = platform.input.VirtualScreen();
  const tapwright::PixelImage picture = tapwright::testing::NoisePicture(64, 64, 11);
  std::printf("virtual screen %dx%d, picture %dx%d\n", all.right - all.left, all.bottom - all.top,
              picture.width, picture.height);

  // Near the end of the screen: a search that finds it has looked at nearly every place first.
  const POINT nearEnd{all.right - picture.width - 40, all.bottom - picture.height - 8};
  tapwright::testing::PictureWindow window(picture, nearEnd);
  if (!window.ready()) return 1;
  bool allFound = true;
  for (const bool shown : {false, true}) {
    if (shown) {
      window.ShowAfter(0);
      Sleep(300);
    }
    std::vector<double> grabs;
    std::vector<double> totals;
    for (int i = 0; i <= kRuns; ++i) {
      const double start = NowMs();
      const tapwright::ScreenGrab grab = platform.screen.Grab(all);
      const double grabbed = NowMs();
      const bool found = tapwright::FindPicture(grab.image, picture, 0).has_value();
      const double end = NowMs();
      if (found != shown) allFound = false;
      if (i == 0) continue;  // warms up
      grabs.push_back(grabbed - start);
      totals.push_back(end - start);
    }
    Print(shown ? "grab, picture present near the end" : "grab, picture absent", Summarise(grabs));
    Print(shown ? "grab and full search, present near the end" : "grab and full search, absent",
          Summarise(totals));
  }
  window.Hide();

  // WaitImg's reaction: from the moment the window has shown the picture to the moment the line is done.
  tapwright::testing::TempFolder folder;
  const std::string file = folder.PathOf("bench.png");
  if (!tapwright::WritePngFile(platform.files, platform.screen, file, picture).succeeded) return 1;
  std::vector<double> reactions;
  for (int i = 0; i < kRuns; ++i) {
    Sleep(100);
    PumpMessages();
    // Delays that fall on different points of the 50 ms poll.
    window.ShowAfter(static_cast<UINT>(300 + i * 17));
    tapwright::PlayerState state;
    tapwright::BlockState blocks;
    tapwright::ScriptPlayer(platform, state, blocks).PlayOnce("WaitImg 10000,0," + file);
    const double done = NowMs();
    const std::optional<double> shownAt = window.ShownAt();
    if (state.Failure || !shownAt) {
      allFound = false;
    } else {
      reactions.push_back(done - *shownAt);
    }
    window.Hide();
  }
  if (!reactions.empty()) Print("WaitImg going on after the picture appeared", Summarise(reactions));
  if (!allFound) std::printf("some searches did not find what was shown\n");
  return allFound ? 0 : 1;
}
