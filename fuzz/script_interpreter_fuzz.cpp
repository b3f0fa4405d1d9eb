// Any text a user may load as a script must play without crashing, hanging or corrupting memory, and leave
// nothing pressed, its blocks whole and the timer as it was; and the script check foresee where it stops.
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "player/script_check.h"
#include "player/script_player.h"
#include "support/check_agreement.h"
#include "support/fake_desktop.h"
#include "text/utf8_text.h"

namespace {

using namespace tapwright;

// Every line costs at least a virtual millisecond, so this stop bounds the lines an input runs as well as its
// waits and endless blocks; each command still fits several times before it.
constexpr std::uint32_t kStopAtMs = 300;

// The programs behind the windows: one ready soon, one never ready; a third is unknown to the system.
constexpr std::uint32_t kReadyProcess = 20;
constexpr std::uint32_t kBusyProcess = 21;
constexpr std::uint32_t kUnknownProcess = 22;

// A form with each kind of field the browser lines treat apart: a login pair, a checkbox, a hidden field, a
// name shared by two elements, one without a readable type and one that is no input.
testing::FakeHtmlPage FormPage(std::uint32_t completeAt) {
  testing::FakeHtmlPage page;
  page.completeAt = completeAt;
  page.forms = 2;
  page.elements = {
      {.name = "user"},
      {.type = "password", .name = "pass"},
      {.type = "checkbox", .name = "agree"},
      {.type = "hidden", .name = "token"},
      {.type = "radio", .name = "choice"},
      {.type = "radio", .name = "choice", .id = "second"},
      {.tagName = "TEXTAREA", .type = std::nullopt, .name = "note"},
      {.tagName = "DIV", .type = std::nullopt, .id = "box"},
  };
  return page;
}

// Windows of the given classes, each below the one before, under parent; a browser's page view last.
WindowHandle AddViewChain(testing::FakeWindows& windows, WindowHandle parent,
                          std::initializer_list<const char*> classes) {
  for (const char* className : classes) {
    parent = windows.Add({.className = className, .rect = {0, 0, 300, 300}, .parent = parent});
  }
  return windows.Add({.className = "Internet Explorer_Server", .rect = {0, 0, 300, 300}, .parent = parent});
}

void AddWindows(testing::FakeDesktop& desktop) {
  testing::FakeWindows& windows = desktop.windows;
  const WindowHandle notepad = windows.Add(
      {.className = "Notepad", .text = "memo", .rect = {10, 10, 400, 300}, .process = kReadyProcess});
  const WindowHandle group =
      windows.Add({.className = "Button", .rect = {20, 40, 200, 200}, .parent = notepad});
  windows.Add({.className = "Edit", .text = "text", .rect = {30, 50, 100, 80}, .parent = notepad});
  windows.Add({.className = "Edit", .parent = group});
  // Minimised: one comes back while a W line looks, one never does and its program stays busy.
  windows.Add({.className = "#32770",
               .text = "Find",
               .process = kReadyProcess,
               .minimised = true,
               .restoreDelayMs = 50});
  windows.Add({.className = "ThunderRT6FormDC",
               .text = "busy",
               .process = kBusyProcess,
               .minimised = true,
               .restoreDelayMs = 1000000});
  // Both kinds of Sleipnir down to their page views: the first page still loads for a while, the second is
  // there at once.
  const WindowHandle sleipnir1 =
      windows.Add({.className = "Afx:400000:b", .text = "Sleipnir - bank", .process = kUnknownProcess});
  desktop.html.pages[AddViewChain(windows, sleipnir1,
                                  {"MDIClient", "Afx:tab", "AfxFrameOrView42", "Shell Embedding",
                                   "Shell DocObject View"})] = FormPage(40);
  const WindowHandle sleipnir2 = windows.Add({.className = "SleipnirMainWindow", .text = "Sleipnir2 - shop"});
  desktop.html.pages[AddViewChain(windows, sleipnir2,
                                  {"MDIClient", "tab", "IEBrowserFrame", "frame", "Shell Embedding",
                                   "Shell DocObject View"})] = FormPage(0);
  // A page that never finishes loading.
  const WindowHandle ie = windows.Add({.className = "IEFrame", .text = "slow", .process = kBusyProcess});
  desktop.html.pages[AddViewChain(windows, ie, {})] = FormPage(1000000);
  windows.SetProcessIdleAt(kReadyProcess, 30);
  windows.SetProcessIdleAt(kBusyProcess, std::nullopt);
  windows.foreground = notepad;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  testing::FakeDesktop desktop;
  desktop.AddFolder("c:\\macro");
  desktop.AddFile("a.txt", "KEY a");
  AddWindows(desktop);
  desktop.clipboard.text = "1";
  desktop.shell.result.processId = kReadyProcess;
  PlayerState player;
  BlockState blocks;
  ScriptPlayer scriptPlayer(desktop.platform(), player, blocks);
  desktop.At(kStopAtMs, [&] { player.IsPlaying = false; });

  std::string text(reinterpret_cast<const char*>(data), size);
  ReplaceTabsWithSpaces(text);
  const std::vector<LineFinding> findings = CheckScript(text, ScriptCheckContext::For(desktop.platform()));
  scriptPlayer.PlayOnce(text);
  // The check marks red every line the player stops at, short of what only run time decides.
  if (player.Failure && !testing::CheckSawFailure(findings, *player.Failure)) __builtin_trap();
  for (bool down : desktop.keyDown) {
    if (down) __builtin_trap();  // a playback must never leave a key or button held
  }
  if (blocks.RepeatCounts.empty() || blocks.RepeatCounts.size() != blocks.RepeatLines.size())
    __builtin_trap();
  if (desktop.highResolutionDepth != 0) __builtin_trap();  // the 1 ms timer steps end with the playback
  return 0;
}
