// Any text a user may load as a script must play without crashing, hanging or corrupting memory.
#include <cstddef>
#include <cstdint>
#include <string>

#include "player/script_player.h"
#include "support/fake_desktop.h"
#include "text/utf8_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tapwright;
  testing::FakeDesktop desktop;
  desktop.AddFolder("c:\\macro");
  desktop.AddFile("a.txt", "KEY a");
  PlayerState player;
  BlockState blocks;
  ScriptPlayer scriptPlayer(desktop.platform(), player, blocks);
  // Waits run on the virtual clock; a stop after 20 virtual seconds bounds a 24-day wait line.
  desktop.At(20000, [&] { player.IsPlaying = false; });

  std::string text(reinterpret_cast<const char*>(data), size);
  ReplaceTabsWithSpaces(text);
  scriptPlayer.PlayOnce(text);
  for (bool down : desktop.keyDown) {
    if (down) __builtin_trap();  // a playback must never leave a key or button held
  }
  return 0;
}
