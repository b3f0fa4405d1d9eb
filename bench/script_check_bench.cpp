// Lines the script check gets through per second on a realistic script: recorded moves and clicks with their
// own coordinates and waits, typed texts, key names, blocks, window waits and a few mistakes, so most lines
// are distinct and every path the check asks about is new to its cache.
#include <benchmark/benchmark.h>

#include <string>

#include "player/script_check.h"
#include "support/fake_desktop.h"

namespace {

using namespace tapwright;

std::string MixedScript(int lines) {
  std::string text;
  for (int i = 0; i < lines; ++i) {
    const std::string n = std::to_string(i);
    switch (i % 16) {
      case 0: text += "MousePos(" + std::to_string(i % 1920) + "," + std::to_string(i % 1080) + ")"; break;
      case 1:
        text += "LMouse Down (" + std::to_string(i % 1920) + "," + std::to_string(i % 1080) + ")";
        break;
      case 2: text += "LMouse Up"; break;
      case 3: text += std::to_string(10 + i % 500); break;
      case 4: text += "KEY line " + n + " of the report"; break;
      case 5: text += "Enter"; break;
      case 6: text += "Ctrl Down"; break;
      case 7: text += "s"; break;
      case 8: text += "Ctrl Up"; break;
      case 9: text += "W notepad,memo " + n; break;
      case 10: text += "<r 3>"; break;
      case 11: text += "WaitWin 5000,Notepad,memo " + n; break;
      case 12: text += "</r>"; break;
      case 13: text += "' step " + n; break;
      case 14: text += i % 64 == 14 ? "Entr" : "Tab"; break;
      case 15: text += i % 128 == 15 ? "MF sub.txt" : "Wheel -" + std::to_string(i % 600); break;
    }
    if (i + 1 < lines) text += "\r\n";
  }
  return text;
}

void BM_CheckScript(benchmark::State& state) {
  const int lines = static_cast<int>(state.range(0));
  const std::string text = MixedScript(lines);
  testing::FakeDesktop desktop;
  desktop.AddFile("C:\\Tapwright\\Macro\\sub.txt", "KEY a");
  const ScriptCheckContext context = ScriptCheckContext::For(desktop.platform());
  std::size_t findings = 0;
  for (auto _ : state) {
    const std::vector<LineFinding> found = CheckScript(text, context);
    findings = found.size();
    benchmark::DoNotOptimize(found.data());
  }
  state.SetItemsProcessed(state.iterations() * lines);
  state.counters["findings"] = static_cast<double>(findings);
  state.counters["lines/s"] =
      benchmark::Counter(static_cast<double>(lines), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_CheckScript)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
