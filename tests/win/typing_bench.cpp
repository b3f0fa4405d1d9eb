// Prints how fast the KEY command types into Wine's notepad: 1,000 characters of mixed kanji, kana and ASCII
// (the kanji and kana go as the characters themselves, the ASCII as keys), 1,000 ASCII characters (keys
// only), and xdotool typing the same mixed text into the same notepad from outside. Figures only; it never
// fails on time.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "bench_clock.h"
#include "child_process.h"
#include "notepad_session.h"
#include "platform/win32/wide_text.h"
#include "platform/win32/win32_platform.h"
#include "player/character_strokes.h"
#include "player/script_player.h"
#include "text/utf8_text.h"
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
  // How many characters were there when the text stopped changing or the time ran out, and how many of
  // them from the start were the right ones.
  std::size_t arrived = 0;
  std::size_t rightFromStart = 0;
  bool complete = false;
  // Until the sender was done: the playback returned, or xdotool was started.
  double sentMs = 0;
};

std::size_t CommonStart(const std::wstring& a, const std::wstring& b) {
  return static_cast<std::size_t>(std::mismatch(a.begin(), a.end(), b.begin(), b.end()).first - a.begin());
}

// Polls notepad until its text is the expected one; the clock runs from start.
Arrival WaitForArrival(NotepadSession& notepad, const std::wstring& expected, double start) {
  std::wstring last;
  double lastChange = NowMs();
  for (;;) {
    const std::wstring text = notepad.Text();
    const double now = NowMs();
    if (text == expected) return {now - start, text.size(), text.size(), true};
    if (text != last) {
      last = text;
      lastChange = now;
    }
    // Nothing more for five seconds: what came is all that comes.
    if (now - lastChange > 5000 || now - start > kArrivalTimeoutMs) {
      return {now - start, text.size(), CommonStart(text, expected), false};
    }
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
  const double sent = NowMs() - start;
  Arrival arrival = WaitForArrival(notepad, text, start);
  arrival.sentMs = sent;
  return arrival;
}

Arrival XdotoolInto(const std::wstring& xdotool, const std::string& textFile, NotepadSession& notepad,
                    const std::wstring& text) {
  notepad.Clear();
  if (!notepad.Focus()) return {};
  const double start = NowMs();
  if (!tapwright::testing::StartXdotool(
          xdotool, L"search --onlyvisible --classname notepad.exe windowfocus --sync type --file " +
                       tapwright::Utf8ToWide(textFile))) {
    return {};
  }
  return WaitForArrival(notepad, text, start);
}

// What deciding the keys of every character costs, without sending anything.
void PrintDecision(const char* what, tapwright::Platform& platform, const std::wstring& text) {
  const std::u32string characters = tapwright::DecodeUtf8(tapwright::WideToUtf8(text));
  const double start = NowMs();
  const tapwright::TypingLayout target = tapwright::TargetTypingLayout(platform.windows, platform.input);
  int asThemselves = 0;
  for (const char32_t ch : characters) {
    const tapwright::CharacterStroke stroke = tapwright::StrokeForCharacter(ch, target, platform.input);
    if (stroke.kind == tapwright::CharacterStroke::Kind::kUnicode) ++asThemselves;
  }
  const double ms = NowMs() - start;
  std::printf("deciding the keys of %zu characters, %-8s %6.1f ms (%d of them go as themselves)\n",
              characters.size(), what, ms, asThemselves);
}

void Print(const char* what, const std::vector<Arrival>& rounds) {
  std::vector<double> times;
  std::vector<double> sent;
  for (const Arrival& round : rounds) {
    if (!round.complete) {
      std::printf("%-44s incomplete: %zu characters arrived in %.0f ms, the first %zu of them right\n", what,
                  round.arrived, round.ms, round.rightFromStart);
      return;
    }
    times.push_back(round.ms);
    sent.push_back(round.sentMs);
  }
  std::sort(times.begin(), times.end());
  const double median = times[times.size() / 2];
  std::sort(sent.begin(), sent.end());
  std::printf("%-44s %8.1f ms  %8.0f chars/s  (median of %zu; %.1f to %.1f ms; sent in %.1f ms)\n", what,
              median, kCharacters * 1000.0 / median, times.size(), times.front(), times.back(),
              sent[sent.size() / 2]);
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
  if (FILE* out = _wfopen(tapwright::testing::WindowsPath(textFile).c_str(), L"wb")) {
    const std::string bytes = tapwright::WideToUtf8(mixed);
    std::fwrite(bytes.data(), 1, bytes.size(), out);
    std::fclose(out);
  }

  std::vector<Arrival> mixedRounds;
  std::vector<Arrival> asciiRounds;
  std::vector<Arrival> xdotoolRounds;
  for (int round = 0; round < kRounds; ++round) {
    mixedRounds.push_back(PlayInto(system.platform(), notepad, mixed));
    asciiRounds.push_back(PlayInto(system.platform(), notepad, ascii));
    xdotoolRounds.push_back(XdotoolInto(xdotool, textFile, notepad, mixed));
  }
  PrintDecision("mixed:", system.platform(), mixed);
  PrintDecision("ASCII:", system.platform(), ascii);
  std::printf("%d characters typed into notepad until its Edit holds them all:\n", kCharacters);
  Print("KEY, mixed kanji, kana and ASCII", mixedRounds);
  Print("KEY, ASCII only (keys)", asciiRounds);
  Print("xdotool type, the same mixed text", xdotoolRounds);
  notepad.Clear();
  return 0;
}
