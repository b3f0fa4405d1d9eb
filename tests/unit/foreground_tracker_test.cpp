#include "player/foreground_tracker.h"

#include <gtest/gtest.h>

#include "support/fake_desktop.h"

namespace tapwright {
namespace {

TEST(ForegroundTrackerTest, RemembersOnlyAForeignForegroundWindow) {
  testing::FakeDesktop desktop;
  PlayerState player;
  player.MainWindow =
      desktop.windows.Add({.className = "TapwrightMain", .text = "Tapwright", .thread = 1, .process = 1});
  const WindowHandle editor = desktop.windows.Add({.className = "Notepad", .text = "メモ帳"});
  const WindowHandle browser = desktop.windows.Add({.className = "IEFrame", .text = "web", .process = 30});
  // The program's own save dialog and message box, owned by the main window.
  const WindowHandle saveDialog = desktop.windows.Add({.className = "#32770",
                                                       .text = "名前を付けて保存",
                                                       .owner = player.MainWindow,
                                                       .thread = 1,
                                                       .process = 1});
  const WindowHandle message = desktop.windows.Add(
      {.className = "#32770", .text = "Tapwright", .owner = player.MainWindow, .thread = 1, .process = 1});
  struct Case {
    WindowHandle foreground;
    WindowHandle remembered;
  };
  const Case ticks[] = {
      {editor, editor},
      {player.MainWindow, editor},  // the main window is not where a playback goes back to
      {0, editor},                  // nothing in front for a moment
      {browser, browser},
      {player.MainWindow, browser},
      {saveDialog, browser},  // closed by the time a playback starts
      {message, browser},
      {editor, editor},
  };
  for (const Case& tick : ticks) {
    desktop.windows.foreground = tick.foreground;
    TrackForegroundWindow(desktop.windows, player);
    EXPECT_EQ(player.LastForeignWindow, tick.remembered) << tick.foreground;
  }
}

}  // namespace
}  // namespace tapwright
