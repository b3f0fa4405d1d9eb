#pragma once
#include <string>
#include <string_view>

#include "player/script_player.h"
#include "support/fake_desktop.h"

namespace tapwright::testing {

// A script player over a fake desktop, the way the main window drives one.
struct ScriptHarness {
  // Plays text from its first line with playback on.
  void Play(std::string_view text) {
    player.IsPlaying = true;
    player.CurrentLine = 0;
    player.Failure.reset();
    scriptPlayer.Interpreter().PlayScriptText(text);
  }
  // True when line ends the pass as a run-time error (it runs as the second line, so CurrentLine tells).
  bool FailsAsLine(std::string_view line) {
    Play("'\r\n" + std::string(line));
    return player.CurrentLine == 1;
  }
  std::uint32_t Elapsed(std::string_view text) {
    const std::uint32_t start = desktop.NowMilliseconds();
    Play(text);
    return desktop.NowMilliseconds() - start;
  }

  FakeDesktop desktop;
  FakeWindows& windows = desktop.windows;
  PlayerState player;
  BlockState blocks;
  ScriptPlayer scriptPlayer{desktop.platform(), player, blocks};
};

}  // namespace tapwright::testing
