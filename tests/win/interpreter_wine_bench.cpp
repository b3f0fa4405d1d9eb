// Prints what a playback costs per line under Wine next to the floor every line pays: one pass over the
// message queue and a 1 ms sleep. It reports figures only and never fails on time.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "bench_clock.h"
#include "platform/win32/win32_platform.h"
#include "player/script_player.h"

namespace {

constexpr int kLines = 2000;
constexpr int kRounds = 3;

using tapwright::testing::NowMs;

std::string CommentScript() {
  std::string script;
  for (int i = 0; i < kLines; ++i) {
    if (i > 0) script += "\r\n";
    script += "' comment line " + std::to_string(i);
  }
  return script;
}

// Returns the milliseconds taken, or a negative number when the playback did not run to the end.
double PlayScript(tapwright::Platform& platform, const std::string& script) {
  tapwright::PlayerState state;
  tapwright::BlockState blocks;
  tapwright::ScriptPlayer player(platform, state, blocks);
  const double start = NowMs();
  player.PlayOnce(script);
  const double elapsed = NowMs() - start;
  // A playback that stopped early leaves CurrentLine on the line that would have run next.
  return state.CurrentLine == 0 ? elapsed : -1;
}

double Floor(tapwright::Platform& platform) {
  const double start = NowMs();
  tapwright::HighResolutionScope resolution(platform.clock);
  for (int i = 0; i < kLines; ++i) {
    platform.events.ProcessPendingEvents();
    Sleep(1);
  }
  return NowMs() - start;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

}  // namespace

int main() {
  tapwright::Win32Platform system;
  const std::string script = CommentScript();
  std::vector<double> played;
  std::vector<double> floors;
  for (int round = 0; round < kRounds; ++round) {
    const double ms = PlayScript(system.platform(), script);
    if (ms < 0) {
      std::printf("the playback stopped before the last line\n");
      return 1;
    }
    played.push_back(ms);
    floors.push_back(Floor(system.platform()));
    std::printf("round %d: script %.1f ms, floor %.1f ms\n", round + 1, played.back(), floors.back());
  }
  const double scriptMs = Median(played);
  const double floorMs = Median(floors);
  std::printf("%d comment lines through the interpreter: %.1f ms, %.3f ms per line (median of %d)\n", kLines,
              scriptMs, scriptMs / kLines, kRounds);
  std::printf("floor, %d x (message pass + Sleep(1)) at 1 ms timer steps: %.1f ms, %.3f ms per line\n",
              kLines, floorMs, floorMs / kLines);
  std::printf("ratio script / floor: %.2f\n", scriptMs / floorMs);
  return 0;
}
