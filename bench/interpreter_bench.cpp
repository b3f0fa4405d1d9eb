// Dispatch cost of the interpreter per script line on the fake desktop, whose clock costs nothing:
// what is left is trimming, lower-casing, the dispatch tests and the command's own work.
#include <benchmark/benchmark.h>

#include <string>

#include "player/script_player.h"
#include "support/fake_desktop.h"

namespace {

using namespace tapwright;

// A mix of the line kinds a recorded or hand-written script holds.
std::string MixedScript(int lines) {
  static const char* const kKinds[] = {
      "' a comment",
      "Enter",
      "KEY abc",
      "10",
      "",
      "Shift Down",
      "a",
      "Shift Up",
      "F5",
      "numpad7",
      "LMouse Down (120,45)",
      "W notepad,untitled",
      "MousePos(10,20)",
      "BackSpace",
      "    Tab    ",
      "Ctrl Down",
      "c",
      "Ctrl Up",
  };
  std::string text;
  for (int i = 0; i < lines; ++i) {
    text += kKinds[i % std::size(kKinds)];
    if (i + 1 < lines) text += "\r\n";
  }
  return text;
}

void BM_PlayScriptText(benchmark::State& state) {
  const int lines = static_cast<int>(state.range(0));
  const std::string text = MixedScript(lines);
  testing::FakeDesktop desktop;
  PlayerState player;
  BlockState blocks;
  ScriptPlayer scriptPlayer(desktop.platform(), player, blocks);
  for (auto _ : state) {
    desktop.sent.clear();
    desktop.batches.clear();
    player.IsPlaying = true;
    player.CurrentLine = 0;
    scriptPlayer.Interpreter().PlayScriptText(text);
    benchmark::DoNotOptimize(desktop.sent.data());
  }
  state.SetItemsProcessed(state.iterations() * lines);
  // Seconds per line, printed with an SI prefix: "234n" is 234 ns.
  state.counters["per_line"] = benchmark::Counter(static_cast<double>(state.iterations()) * lines,
                                                  benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_PlayScriptText)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
