// Prints how much of text typed at full speed a recording keeps: xdotool types 2,000 characters of mixed
// case, digits and punctuation into notepad with no delay between keys, a keyboard hook of this program
// counts the presses that reach Windows programs, and the recording is played back into an empty notepad.
// Figures only; it never fails on a count.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "bench_clock.h"
#include "child_process.h"
#include "input_watch.h"
#include "platform/win32/wide_text.h"
#include "program_bench.h"
#include "recording_driver.h"

namespace {

using tapwright::testing::InputWatch;
using tapwright::testing::NowMs;
using tapwright::testing::RecordingDriver;

constexpr std::size_t kCharacters = 2000;
constexpr DWORD kTypingLimitMs = 120000;

// Without the double quote, which would end xdotool's argument.
std::string MixedText() {
  const std::string sentence = "The Quick (Brown) Fox: 42 = 6 * 7? Jumps_over #9 lazy Dogs, [ok] 3.5% ~@! ";
  std::string text;
  while (text.size() < kCharacters) text += sentence;
  text.resize(kCharacters);
  return text;
}

// The lines that type a key: all but the empty first line, the Shift lines and the waits.
std::size_t KeyLines(const std::vector<std::string>& lines) {
  return static_cast<std::size_t>(std::count_if(lines.begin(), lines.end(), [](const std::string& line) {
    return !line.empty() && line.find("Shift") == std::string::npos && !tapwright::testing::IsWaitLine(line);
  }));
}

}  // namespace

int tapwright::testing::RunBenchmark(const ProgramPaths& paths) {
  InputWatch watch(true, false);
  if (!watch.ready()) {
    std::printf("the keyboard hook could not be installed\n");
    return 1;
  }
  RecordingDriver user(paths.tapwrightExe, paths.xdotool);
  const std::string text = MixedText();
  const std::wstring wide = tapwright::Utf8ToWide(text);
  if (!user.Start("[Macro]\r\n") || !user.StartRecording()) {
    std::printf("%s\n", user.failure().c_str());
    return 1;
  }
  watch.Clear();
  const double typingStart = NowMs();
  // type takes every argument after it as text: the F11 that ends the recording comes apart.
  if (!user.InNotepad(L"type --delay 0 \"" + wide + L"\"")) {
    std::printf("xdotool did not start\n");
    return 1;
  }
  const std::wstring typed = user.notepad().WaitForText(wide, kTypingLimitMs);
  const double typingMs = NowMs() - typingStart;
  std::size_t presses = 0;
  for (const auto& key : watch.Keys()) {
    const bool shift = key.event.vk == VK_LSHIFT || key.event.vk == VK_RSHIFT || key.event.vk == VK_SHIFT;
    if (!key.event.keyUp && !key.event.injected && !shift) ++presses;
  }
  if (!user.FinishRecording(L"", 0)) {
    std::printf("%s\n", user.failure().c_str());
    return 1;
  }
  const std::vector<std::string> lines = user.EditorLines();
  if (!user.PlayIntoNotepad() || !user.WaitForPlaybackEnd(kTypingLimitMs)) {
    std::printf("%s\n", user.failure().c_str());
    return 1;
  }
  const std::wstring replayed = user.notepad().WaitForText(wide, kTypingLimitMs);
  std::printf(
      "characters sent by xdotool %zu (in %.0f ms), typed into notepad %zu, key presses seen by the hook "
      "%zu\n",
      text.size(), typingMs, typed.size(), presses);
  std::printf("lines recorded %zu, of them key lines %zu\n", lines.size() - 1, KeyLines(lines));
  std::printf("characters replayed %zu, equal to those sent: %s\n", replayed.size(),
              replayed == wide ? "yes" : "no");
  user.tapwright().Close();
  return 0;
}
