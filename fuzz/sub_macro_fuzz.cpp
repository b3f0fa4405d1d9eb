// Macros that call each other in any pattern, themselves included, end: nesting is bounded, the block
// stacks stay whole, and nothing is left pressed.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "player/script_player.h"
#include "support/fake_desktop.h"
#include "text/split_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tapwright;
  testing::FakeDesktop desktop;
  desktop.AddFolder("C:\\Tapwright\\Macro");
  // The input is up to four macro files m0 … m3 separated by "====" lines; m0 is played.
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::vector<std::string_view> files = SplitText(input, "\n====\n");
  for (std::size_t i = 0; i < files.size() && i < 4; ++i) {
    const std::string name = "m" + std::to_string(i);
    desktop.AddFile(i % 2 == 0 ? name : "C:\\Tapwright\\Macro\\" + name, std::string(files[i]));
  }
  desktop.AddFile("empty", "");
  PlayerState player;
  BlockState blocks;
  ScriptPlayer scriptPlayer(desktop.platform(), player, blocks);
  // Every line costs a virtual millisecond: a stop at 20 virtual seconds bounds any fan-out of calls.
  desktop.At(20000, [&] { player.IsPlaying = false; });
  scriptPlayer.PlayOnce("MF m0");
  if (blocks.RepeatCounts.empty() || blocks.RepeatCounts.size() != blocks.RepeatLines.size()) __builtin_trap();
  for (bool down : desktop.keyDown) {
    if (down) __builtin_trap();
  }
  return 0;
}
