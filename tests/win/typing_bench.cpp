// Prints how fast the KEY command types into Wine's notepad: 1,000 characters of mixed kanji, kana and ASCII
// (the kanji and kana go as the characters themselves, the ASCII as keys), 1,000 ASCII characters (keys
// only), and xdotool typing the same mixed text into the same notepad from outside. Figures only; it never
// fails on time.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "bench_clock.h"
#include "child_process.h"
#include "notepad_session.h"
#include "platform/win32/wide_text.h"
#include "platform/win32/win32_platform.h"
#include "player/script_player.h"
#include "xdotool.h"

namespace {

using tapwright::testing::NotepadSession;
using tapwright::testing::NowMs;

constexpr int kCharacters = 1000;
constexpr int kRounds = 3;
// How long the text may take to arrive.
constexpr double kArrivalTimeoutMs = 120000;

std::wstring MixedText() {
  const std::wstring pieces[] = {L"日本語", L"のテキスト", L"abc ", L"カタカナ",
                                 L"123 ",   L"漢字かな",   L"xyz. "};
  std::wstring text;
  for (std::size_t i = 0; text.size() < kCharacters; ++i) text += pieces[i % std::size(pieces)];
  text.resize(kCharacters);
  return text;
}

std::wstring AsciiText() {
  const std::wstring piece = L"The quick brown fox jumps over the lazy dog 0123456789. ";
  std::wstring text;
  while (text.size() < kCharacters) text += piece;
  text.resize(kCharacters);
  return text;
}

struct Arrival {
  double ms = 0;
  // How many characters were there when the text stopped changing or the time ran out.
  std::size_t arrived = 0;
  bool complete = false;
};

// Polls notepad until its text is the expected one; the clock runs from start.
Arrival WaitForArrival(NotepadSession& notepad, const std::wstring& expected, double start) {
  std::wstring last;
  double lastChange = NowMs();
  for (;;) {
    const std::wstring text = notepad.Text();
    const double now = NowMs();
    if (text == expected) {
      return {now - start, text.size(), true};
    }
    if (text != last) {
      last = text;
      lastChange = now;
    }
    // Nothing more for five seconds: what came is all that comes.
    if (now - lastChange > 5000 || now - start > kArrivalTimeoutMs) return {now - start, text.size(), false};
    Sleep(5);
  }
}

Arrival PlayInto(tapwright::Platform& platform, NotepadSession& notepad, const std::wstring& text) {
  notepad.Clear();
  if (!notepad.Focus()) return {};
  tapwright::PlayerState state;
  tapwright::BlockState blocks;
  tapwright::ScriptPlayer player(platform, state, blocks);
  const std::string script = "KEY " + tapwright::WideToUtf8(text);
  const double start = NowMs();
  player.PlayOnce(script);
  return WaitForArrival(notepad, text, start);
}

Arrival XdotoolInto(const std::wstring& xdotool, const std::string& textFile, NotepadSession& notepad,
                    const std::wstring& text) {
  notepad.Clear();
  if (!notepad.Focus()) return {};
  const double start = NowMs();
  if (!tapwright::testing::StartXdotool(
          xdotool, L"search --onlyvisible --classname notepad.exe windowfocus --sync type --delay 0 --file " +
                       tapwright::Utf8ToWide(textFile))) {
    return {};
  }
  return WaitForArrival(notepad, text, start);
}

void Print(const char* what, const std::vector<Arrival>& rounds) {
  std::vector<double> times;
  for (const Arrival& round : rounds) {
    if (!round.complete) {
      std::printf("%-44s incomplete: %zu of %d characters arrived in %.0f ms\n", what, round.arrived,
                  kCharacters, round.ms);
      return;
    }
    times.push_back(round.ms);
  }
  std::sort(times.begin(), times.end());
  const double median = times[times.size() / 2];
  std::printf("%-44s %8.1f ms  %8.0f chars/s  (median of %zu; %.1f to %.1f ms)\n", what, median,
              kCharacters * 1000.0 / median, times.size(), times.front(), times.back());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s PATH-OF-XDOTOOL SCRATCH-FILE\n", argv[0]);
    return 2;
  }
  const std::wstring xdotool = tapwright::testing::WindowsPath(argv[1]);
  const std::string textFile = argv[2];
  NotepadSession notepad;
  if (!notepad.ready()) {
    std::printf("notepad did not show its window\n");
    return 1;
  }
  tapwright::Win32Platform system;
  const std::wstring mixed = MixedText();
  const std::wstring ascii = AsciiText();
  {
    std::ofstream out(tapwright::testing::WindowsPath(textFile), std::ios::binary);
    out << tapwright::WideToUtf8(mixed);
  }

  std::vector<Arrival> mixedRounds;
  std::vector<Arrival> asciiRounds;
  std::vector<Arrival> xdotoolRounds;
  for (int round = 0; round < kRounds; ++round) {
    mixedRounds.push_back(PlayInto(system.platform(), notepad, mixed));
    asciiRounds.push_back(PlayInto(system.platform(), notepad, ascii));
    xdotoolRounds.push_back(XdotoolInto(xdotool, textFile, notepad, mixed));
  }
  std::printf("%d characters typed into notepad until its Edit holds them all:\n", kCharacters);
  Print("KEY, mixed kanji, kana and ASCII", mixedRounds);
  Print("KEY, ASCII only (keys)", asciiRounds);
  Print("xdotool type, the same mixed text", xdotoolRounds);
  notepad.Clear();
  return 0;
}
