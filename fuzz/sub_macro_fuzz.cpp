// Macros that call each other in any pattern, themselves included, end: nesting is bounded, the block
// stacks stay whole, nothing is left pressed and the timer is as it was.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "player/script_player.h"
#include "support/fake_desktop.h"
#include "text/split_text.h"

namespace {

// Every line that returns costs a virtual millisecond, so this stop bounds any fan-out of calls; the nesting
// limit takes no time to reach, as calls go down without a line returning.
constexpr std::uint32_t kStopAtMs = 100;

}  // namespace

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
  desktop.At(kStopAtMs, [&] { player.IsPlaying = false; });
  scriptPlayer.PlayOnce("MF m0");
  if (blocks.RepeatCounts.empty() || blocks.RepeatCounts.size() != blocks.RepeatLines.size())
    __builtin_trap();
  for (bool down : desktop.keyDown) {
    if (down) __builtin_trap();
  }
  if (desktop.highResolutionDepth != 0) __builtin_trap();
  return 0;
}
