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
  // Windows for the window and control lines to find, one of them minimised and its program never idle.
  testing::FakeWindows& windows = desktop.windows;
  const WindowHandle notepad = windows.Add({.className = "Notepad", .text = "memo", .rect = {10, 10, 400, 300}});
  const WindowHandle group = windows.Add({.className = "Button", .rect = {20, 40, 200, 200}, .parent = notepad});
  windows.Add({.className = "Edit", .text = "text", .rect = {30, 50, 100, 80}, .parent = notepad});
  windows.Add({.className = "Edit", .parent = group});
  windows.Add({.className = "#32770", .text = "Find", .minimised = true, .restoreDelayMs = 1000000});
  windows.SetProcessIdleAt(20, std::nullopt);
  windows.foreground = notepad;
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
