// Prints how closely a recording with time recording on gives back the rhythm of the keys it took. xdotool
// presses keys in notepad at known intervals (30, 120 and 700 ms), Tapwright records them with wait
// lines and plays them back, and a keyboard hook of this program sees when the user's and the played key
// presses pass. Figures only; it never fails on time.
#include <windows.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "child_process.h"
#include "input_watch.h"
#include "platform/input_device.h"
#include "platform/win32/wide_text.h"
#include "program_bench.h"
#include "recording_driver.h"

namespace {

using tapwright::testing::InputWatch;
using tapwright::testing::RecordingDriver;

// GapAfter walks these in turn, so the gaps after A, B, C and D are 30, 120, 700 and 30 again.
constexpr int kGapsMs[] = {30, 120, 700};
constexpr int kRounds = 7;
// The extra key closes the last interval: 7 rounds of 3 gaps are 21 intervals and need 22 keys, A
// to V. LetterOf has a letter for 26 keys at most, which bounds the rounds and gaps together.
constexpr int kKeyCount = kRounds * static_cast<int>(std::size(kGapsMs)) + 1;
constexpr int kLastGapMs = 200;

// The interval after the key of this index.
int GapAfter(int key) { return key + 1 < kKeyCount ? kGapsMs[key % std::size(kGapsMs)] : kLastGapMs; }

// The keys are the letters from A on, one per press, so that each press can be found again.
char LetterOf(int key) { return static_cast<char>('A' + key); }

// The first press of each letter that the filter accepts, by letter.
template <typename Filter>
std::map<char, double> FirstDowns(const std::vector<tapwright::testing::SeenKey>& keys, Filter filter) {
  // A letter's virtual-key code is its ASCII capital, so the code serves as the map's key. emplace
  // leaves an existing entry alone, which keeps the first press when a letter comes down more than
  // once.
  std::map<char, double> downs;
  for (const auto& key : keys) {
    const char letter = static_cast<char>(key.event.vk);
    if (key.event.keyUp || letter < 'A' || letter >= LetterOf(kKeyCount) || !filter(key.event)) continue;
    downs.emplace(letter, key.ms);
  }
  return downs;
}

struct RecordedKey {
  char letter;
  // The wait lines since the key line before it, added up.
  int waitBeforeMs;
};

// Lines that are neither a wait nor a single character are passed over and leave the sum as it is.
// The lines "", "400", "A", "118", "B" give A with 400 and B with 118.
std::vector<RecordedKey> RecordedKeys(const std::vector<std::string>& lines) {
  std::vector<RecordedKey> keys;
  int wait = 0;
  for (const std::string& line : lines) {
    if (tapwright::testing::IsWaitLine(line)) {
      wait += std::atoi(line.c_str());
    } else if (line.size() == 1) {
      keys.push_back({line[0], wait});
      wait = 0;
    }
  }
  return keys;
}

// One pair of neighbouring recorded keys, measured from press to press in milliseconds: as asked
// of xdotool, as the hook saw it, as the wait lines say and as played back.
struct Interval {
  int nominal;
  double seen;
  int recorded;
  double replayed;
};

struct Spread {
  double median;
  // The error farthest from zero, with its sign.
  double worst;
};

// Takes its own copy because it sorts. Without errors both figures are NAN, so a group without
// intervals still prints its line.
Spread SpreadOf(std::vector<double> errors) {
  if (errors.empty()) return {NAN, NAN};
  std::sort(errors.begin(), errors.end());
  // After sorting, the largest error in either direction is at one of the ends. Errors of -3, 1
  // and 2 give a worst of -3 and a median of 1; for an even count the median is the upper of the
  // two middle values.
  const double worst = std::abs(errors.front()) > std::abs(errors.back()) ? errors.front() : errors.back();
  return {errors[errors.size() / 2], worst};
}

template <typename Error>
void PrintSpread(const char* what, const std::vector<Interval>& intervals, int nominal, Error error) {
  std::vector<double> errors;
  for (const Interval& interval : intervals) {
    // A nominal of 0 takes every interval. One that spans a key missing from the recording has a
    // summed nominal such as 150, so it counts among all intervals but in none of the groups by
    // gap.
    if (nominal == 0 || interval.nominal == nominal) errors.push_back(error(interval));
  }
  const Spread spread = SpreadOf(errors);
  std::printf("  %-36s median %+7.1f ms, worst %+7.1f ms (%zu intervals)\n", what, spread.median,
              spread.worst, errors.size());
}

void PrintGroup(const std::vector<Interval>& intervals, int nominal) {
  if (nominal == 0) {
    std::printf("all intervals:\n");
  } else {
    std::printf("intervals of %d ms:\n", nominal);
  }
  PrintSpread("recorded wait - xdotool's as seen", intervals, nominal,
              [](const Interval& i) { return i.recorded - i.seen; });
  PrintSpread("replayed - recorded wait", intervals, nominal,
              [](const Interval& i) { return i.replayed - i.recorded; });
  PrintSpread("replayed - xdotool's as seen", intervals, nominal,
              [](const Interval& i) { return i.replayed - i.seen; });
  // Measures against the moment the player's own rule lets a wait line end, as the note printed
  // below the table states it. What remains is the cost of the lines themselves and of the system.
  PrintSpread("replayed - (recorded wait - 13)", intervals, nominal,
              [](const Interval& i) { return i.replayed - (i.recorded - 13); });
}

}  // namespace

// Runs in two phases under one hook: the user's presses are recorded, then the recording is
// played, and the hook's list is emptied before each. Returns 1 when the hook, the recording or
// the playback fails, and 0 whatever the figures are.
int tapwright::testing::RunBenchmark(const ProgramPaths& paths) {
  InputWatch watch(true, false);
  if (!watch.ready()) {
    std::printf("the keyboard hook could not be installed\n");
    return 1;
  }
  RecordingDriver user(paths.tapwrightExe, paths.xdotool);
  std::wstring presses;
  int pressesMs = 0;
  for (int key = 0; key < kKeyCount; ++key) {
    const int gap = GapAfter(key);
    // The letters are sent in lower case so that no Shift comes with them. The hold is at most
    // half the gap, 15 ms for a gap of 30, so that a key is up again before the next one goes
    // down.
    presses += tapwright::testing::Stroke(std::wstring(1, static_cast<wchar_t>(LetterOf(key) - 'A' + 'a')),
                                          gap, std::min(tapwright::testing::kStrokeHoldMs, gap / 2));
    pressesMs += gap;
  }
  if (!user.Start("[Macro]\r\nTime=-1\r\n") || !user.StartRecording()) {
    std::printf("%s\n", user.failure().c_str());
    return 1;
  }
  watch.Clear();
  if (!user.FinishRecording(presses, static_cast<DWORD>(pressesMs))) {
    std::printf("%s\n", user.failure().c_str());
    return 1;
  }
  // Tells the user's presses from played ones by the injected flag, which xdotool's keys do not
  // carry here.
  const std::map<char, double> pressed =
      FirstDowns(watch.Keys(), [](const tapwright::KeyHookEvent& event) { return !event.injected; });
  const std::vector<RecordedKey> recorded = RecordedKeys(user.EditorLines());

  // The played letters are the same as the pressed ones, and FirstDowns keeps the first of each,
  // so the presses of the recording must be gone before the playback starts.
  watch.Clear();
  if (!user.PlayIntoNotepad() || !user.WaitForPlaybackEnd(static_cast<DWORD>(pressesMs) + 30000)) {
    std::printf("%s\n", user.failure().c_str());
    return 1;
  }
  const std::map<char, double> played = FirstDowns(watch.Keys(), [](const tapwright::KeyHookEvent& event) {
    return tapwright::IsOwnInput(event.extraInfo);
  });

  std::printf("keys pressed by xdotool %d, seen by the hook %zu, recorded as key lines %zu, played %zu\n",
              kKeyCount, pressed.size(), recorded.size(), played.size());
  std::printf("notepad after the playback: \"%s\"\n", tapwright::WideToUtf8(user.notepad().Text()).c_str());
  std::printf("%-8s %8s %10s %9s %9s\n", "keys", "nominal", "xdotool's", "recorded", "replayed");
  std::vector<Interval> intervals;
  // Starts at the second key: the wait before the first one counts from the start of the
  // recording, not from a key press.
  for (std::size_t i = 1; i < recorded.size(); ++i) {
    const char from = recorded[i - 1].letter;
    const char to = recorded[i].letter;
    // Both letters must have been seen in both phases, as at() throws for a missing one. A letter
    // that repeats or goes backwards has no nominal interval and is left out as well.
    if (!pressed.contains(from) || !pressed.contains(to) || !played.contains(from) || !played.contains(to) ||
        to <= from) {
      continue;
    }
    int nominal = 0;
    // Adds up the gaps across keys that the recording lacks: from A straight to C it is 30 + 120 =
    // 150 ms.
    for (char key = from; key < to; ++key) nominal += GapAfter(key - 'A');
    const Interval interval{nominal, pressed.at(to) - pressed.at(from), recorded[i].waitBeforeMs,
                            played.at(to) - played.at(from)};
    intervals.push_back(interval);
    std::printf("%c-%c      %8d %10.1f %9d %9.1f\n", from, to, interval.nominal, interval.seen,
                interval.recorded, interval.replayed);
  }
  std::printf(
      "the player waits until more than n - 13 ms have passed for a wait line n, and every line (the wait "
      "and "
      "the key) costs one event pump and a 1 ms sleep on top\n");
  PrintGroup(intervals, 0);
  for (const int gap : kGapsMs) PrintGroup(intervals, gap);
  user.tapwright().Close();
  return 0;
}
