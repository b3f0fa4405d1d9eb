// Prints what a recording with movement recording on keeps of a burst of pointer moves: one xdotool run
// moves the pointer 1,000 times over notepad as fast as it can, a mouse hook of this program counts the
// moves that reach Windows programs, and the editor's MousePos lines are what Tapwright recorded. Figures
// only; it never fails on a count.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "bench_clock.h"
#include "child_process.h"
#include "input_watch.h"
#include "program_bench.h"
#include "recording_driver.h"

namespace {

using tapwright::testing::InputWatch;
using tapwright::testing::RecordingDriver;

constexpr int kMoves = 1000;
constexpr int kRounds = 3;
constexpr DWORD kBurstLimitMs = 60000;

// Every point differs from the one before, so that each move is a move; all lie over notepad's text.
std::vector<POINT> BurstPoints(const RecordingDriver& user) {
  std::vector<POINT> points;
  for (int i = 0; i < kMoves; ++i)
    points.push_back(user.OnNotepadText(20 + (i * 7) % 560, 20 + (i * 13) % 300));
  return points;
}

std::vector<std::string> RecordedPoints(const std::vector<std::string>& lines) {
  std::vector<std::string> points;
  const std::string prefix = "MousePos(";
  for (const std::string& line : lines) {
    if (line.starts_with(prefix) && line.ends_with(")")) {
      points.push_back(line.substr(prefix.size(), line.size() - prefix.size() - 1));
    }
  }
  return points;
}

// How many of seen are points of wanted in wanted's order: seen may leave points out, but not add or swap
// them.
std::size_t InOrder(const std::vector<std::string>& wanted, const std::vector<std::string>& seen) {
  std::size_t found = 0;
  auto next = wanted.begin();
  for (const std::string& point : seen) {
    const auto at = std::find(next, wanted.end(), point);
    if (at == wanted.end()) continue;
    ++found;
    next = at + 1;
  }
  return found;
}

bool Round(RecordingDriver& user, InputWatch& watch, const std::vector<POINT>& points) {
  std::wstring burst;
  std::vector<std::string> sent;
  for (const POINT& point : points) {
    burst += tapwright::testing::MoveTo(point);
    sent.push_back(tapwright::testing::PointText(point));
  }
  user.tapwright().SetEditorText(L"");
  if (!user.StartRecording()) return false;
  watch.Clear();
  const double start = tapwright::testing::NowMs();
  if (!user.FinishRecording(burst, kBurstLimitMs)) return false;
  const double ended = tapwright::testing::NowMs();

  std::vector<std::string> hooked;
  double first = 0;
  double last = 0;
  for (const auto& seen : watch.Mouse()) {
    if (seen.event.action != tapwright::MouseHookAction::kMove || seen.event.injected) continue;
    if (hooked.empty()) first = seen.ms;
    last = seen.ms;
    hooked.push_back(tapwright::testing::PointText({seen.event.point.x, seen.event.point.y}));
  }
  const std::vector<std::string> recorded = RecordedPoints(user.EditorLines());
  std::printf("moves sent %d, seen by the hook %zu (over %.0f ms), MousePos lines recorded %zu\n", kMoves,
              hooked.size(), last - first, recorded.size());
  std::printf(
      "  of the hook's moves, sent points in their order %zu; of the recorded lines, the hook's moves in "
      "their order %zu; the recorded lines are the hook's moves: %s\n",
      InOrder(sent, hooked), InOrder(hooked, recorded), recorded == hooked ? "yes" : "no");
  std::printf("  from xdotool's start to the end of the recording %.0f ms\n", ended - start);
  return true;
}

}  // namespace

int tapwright::testing::RunBenchmark(const ProgramPaths& paths) {
  InputWatch watch(false, true);
  if (!watch.ready()) {
    std::printf("the mouse hook could not be installed\n");
    return 1;
  }
  RecordingDriver user(paths.tapwrightExe, paths.xdotool);
  if (!user.Start("[Macro]\r\nMove=-1\r\n")) {
    std::printf("%s\n", user.failure().c_str());
    return 1;
  }
  const std::vector<POINT> points = BurstPoints(user);
  for (int round = 0; round < kRounds; ++round) {
    // The pointer waits over notepad, where each burst begins.
    user.InNotepad(tapwright::testing::MoveTo(user.OnNotepadText(10, 10)));
    Sleep(500);
    if (!Round(user, watch, points)) {
      std::printf("round %d: %s\n", round, user.failure().c_str());
      return 1;
    }
  }
  user.tapwright().Close();
  return 0;
}
