#include "recorder/foreground_tracker.h"

#include <gtest/gtest.h>

#include "support/fake_desktop.h"

namespace tapwright {
namespace {

TEST(ForegroundTrackerTest, RemembersOnlyAForeignForegroundWindow) {
  testing::FakeDesktop desktop;
  PlayerState player;
  player.MainWindow =
      desktop.windows.Add({.className = "ThunderRT6FormDC", .text = "Tapwright", .thread = 1});
  const WindowHandle editor = desktop.windows.Add({.className = "Notepad", .text = "メモ帳"});
  const WindowHandle browser = desktop.windows.Add({.className = "IEFrame", .text = "web"});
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
  };
  for (const Case& tick : ticks) {
    desktop.windows.foreground = tick.foreground;
    TrackForegroundWindow(desktop.windows, player);
    EXPECT_EQ(player.LastForeignWindow, tick.remembered) << tick.foreground;
  }
}

}  // namespace
}  // namespace tapwright
