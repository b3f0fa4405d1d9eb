#include "shell/window_fit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/twips.h"
#include "settings/setting_keys.h"
#include "support/fake_desktop.h"

namespace tapwright {
namespace {

WindowRect Rect(std::int32_t left, std::int32_t top, std::int32_t width, std::int32_t height) {
  return {left, top, left + width, top + height};
}

std::string Text(const WindowRect& r) {
  return std::to_string(r.left) + "," + std::to_string(r.top) + " " + std::to_string(r.right - r.left) + "x" +
         std::to_string(r.bottom - r.top);
}

// A 1280 by 1024 screen with a 40-pixel taskbar along its bottom.
const std::vector<MonitorArea> kOneScreen = {{Rect(0, 0, 1280, 1024), Rect(0, 0, 1280, 984)}};
// A wide primary screen and a smaller one to its right, its taskbar on the primary only.
const std::vector<MonitorArea> kSideBySide = {{Rect(0, 0, 1920, 1080), Rect(0, 0, 1920, 1040)},
                                              {Rect(1920, 0, 1280, 1024), Rect(1920, 0, 1280, 1024)}};
// A screen left of the primary one: its coordinates are negative.
const std::vector<MonitorArea> kLeftOfPrimary = {{Rect(0, 0, 1920, 1080), Rect(0, 0, 1920, 1040)},
                                                 {Rect(-1280, 0, 1280, 1024), Rect(-1280, 0, 1280, 1024)}};

TEST(WindowFit, TheRectangleGoesWhollyIntoTheWorkAreaOfItsNearestMonitorMovedFirstThenShrunk) {
  struct Case {
    const char* what;
    const std::vector<MonitorArea>& monitors;
    WindowRect rect;
    WindowRect fitted;
  };
  const Case cases[] = {
      {"inside stays", kOneScreen, Rect(100, 50, 600, 450), Rect(100, 50, 600, 450)},
      {"half off the bottom right moves in", kOneScreen, Rect(959, 449, 947, 902), Rect(333, 82, 947, 902)},
      {"over the taskbar moves up", kOneScreen, Rect(0, 700, 500, 300), Rect(0, 684, 500, 300)},
      {"larger than the work area is cut to it", kOneScreen, Rect(-50, -20, 2000, 1500),
       Rect(0, 0, 1280, 984)},
      {"too wide only", kOneScreen, Rect(300, 100, 1500, 400), Rect(0, 100, 1280, 400)},
      {"off the top left", kOneScreen, Rect(-200, -100, 500, 400), Rect(0, 0, 500, 400)},
      {"across two goes to the one it covers most", kSideBySide, Rect(1800, 100, 600, 400),
       Rect(1920, 100, 600, 400)},
      {"across two, mostly on the first", kSideBySide, Rect(1500, 100, 600, 400), Rect(1320, 100, 600, 400)},
      {"on the second stays", kSideBySide, Rect(2000, 500, 600, 400), Rect(2000, 500, 600, 400)},
      {"too large for the second", kSideBySide, Rect(2000, 0, 2000, 1200), Rect(1920, 0, 1280, 1024)},
      {"below the shorter second", kSideBySide, Rect(2500, 1030, 300, 200), Rect(2500, 824, 300, 200)},
      {"on a monitor that is gone, right of them", kOneScreen, Rect(3000, 200, 600, 400),
       Rect(680, 200, 600, 400)},
      {"gone, far up and left", kSideBySide, Rect(-5000, -3000, 600, 400), Rect(0, 0, 600, 400)},
      {"gone, beyond the second", kSideBySide, Rect(4000, 300, 600, 400), Rect(2600, 300, 600, 400)},
      {"on the negative screen stays", kLeftOfPrimary, Rect(-1000, 50, 600, 400), Rect(-1000, 50, 600, 400)},
      {"off the negative screen's left", kLeftOfPrimary, Rect(-1500, -200, 600, 400),
       Rect(-1280, 0, 600, 400)},
      {"gone, left of the negative screen", kLeftOfPrimary, Rect(-3000, 100, 600, 400),
       Rect(-1280, 100, 600, 400)},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Text(FitIntoNearestWorkArea(c.rect, c.monitors)), Text(c.fitted)) << c.what;
  }
  EXPECT_EQ(Text(FitIntoNearestWorkArea(Rect(5000, 5000, 10, 10), {})), Text(Rect(5000, 5000, 10, 10)))
      << "without monitors nothing is known";
}

class RestoredWindow : public ::testing::Test {
 protected:
  // What the start-up makes of a settings file: the position read, then made usable.
  FormPosition Read(const std::string& keys) {
    desktop_.AddFile("C:\\Tapwright\\setting.ini", "[Macro]\r\n" + keys);
    return UsableFormPosition(RestoreFormPosition(settings_));
  }

  testing::FakeDesktop desktop_;
  SettingsFile settings_{desktop_, desktop_.codec, "C:\\Tapwright\\setting.ini"};
};

TEST_F(RestoredWindow, OpensOnTheScreenWhateverTheSettingsSay) {
  const std::vector<MonitorArea> plain = {{Rect(0, 0, 1280, 1024), Rect(0, 0, 1280, 1024)}};
  const WindowRect defaultSize =
      Rect(0, 0, TwipsToPixels(setting::kW.defaultValue, 96), TwipsToPixels(setting::kH.defaultValue, 96));
  struct Case {
    std::string keys;
    std::uint32_t dpi;
    WindowRect expected;
  };
  const Case cases[] = {
      {"", 96, defaultSize},
      {"X=1500\r\nY=750\r\nW=9000\r\nH=6750", 96, Rect(100, 50, 600, 450)},
      // Saved at 96 dpi as 639,299 631x601; at 144 dpi that is 959,449 947x902, half off the screen.
      {"X=9585\r\nY=4485\r\nW=9465\r\nH=9015", 144, Rect(333, 122, 947, 902)},
      // No sum of the huge value overflows: the window stays whole at the bottom of the screen.
      {"X=0\r\nY=2147483647", 96, Rect(0, 1024 - defaultSize.bottom, defaultSize.right, defaultSize.bottom)},
      {"X=-2147483648\r\nY=-2147483648", 96, defaultSize},
      {"X=2147483647\r\nW=2147483647\r\nH=2147483647", 144, Rect(0, 0, 1280, 1024)},
      // A caption-only window, or one narrower than its two panes, opens at the default size.
      {"X=4500\r\nY=3000\r\nW=1\r\nH=1", 96, Rect(300, 200, defaultSize.right, defaultSize.bottom)},
      {"W=2699", 96, defaultSize},
      {"W=2700\r\nH=3299", 96, Rect(0, 0, 180, defaultSize.bottom)},
      {"W=2700\r\nH=3300", 96, Rect(0, 0, 180, 220)},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Text(RestoredWindowRect(Read(c.keys), c.dpi, plain)), Text(c.expected)) << c.keys;
  }
}

TEST(WindowPositionToSave, AValueWhosePixelsDidNotChangeIsSavedAsItWasRead) {
  const FormPosition read = {FormWindowState::kNormal, 5000, 7000, 5000, 6000};
  struct Case {
    const char* what;
    std::optional<FormPosition> restored;
    std::uint32_t dpi;
    WindowRect pixels;
    FormPosition expected;
  };
  const Case cases[] = {
      // 5000 twips are 333 pixels at 96 dpi, and 333 pixels are 4995 twips.
      {"untouched", read, 96, Rect(333, 467, 333, 400), {FormWindowState::kNormal, 5000, 7000, 5000, 6000}},
      {"only moved", read, 96, Rect(400, 467, 333, 400), {FormWindowState::kNormal, 6000, 7000, 5000, 6000}},
      {"one pixel wider",
       read,
       96,
       Rect(333, 467, 334, 400),
       {FormWindowState::kNormal, 5000, 7000, 5010, 6000}},
      {"at another scale, scaled with it",
       read,
       144,
       Rect(500, 700, 500, 600),
       {FormWindowState::kNormal, 5000, 7000, 5000, 6000}},
      {"never restored",
       std::nullopt,
       96,
       Rect(333, 467, 333, 400),
       {FormWindowState::kNormal, 4995, 7005, 4995, 6000}},
  };
  for (const Case& c : cases) {
    const FormPosition saved = PositionToSave(FormWindowState::kNormal, c.pixels, c.dpi, c.restored);
    EXPECT_EQ(saved.left, c.expected.left) << c.what;
    EXPECT_EQ(saved.top, c.expected.top) << c.what;
    EXPECT_EQ(saved.width, c.expected.width) << c.what;
    EXPECT_EQ(saved.height, c.expected.height) << c.what;
  }
  EXPECT_EQ(PositionToSave(FormWindowState::kMaximized, Rect(0, 0, 1280, 1024), 96, read).state,
            FormWindowState::kMaximized);
}

TEST(WindowPositionToSave, AWindowTheFitMovedIsSavedWhereItIsNow) {
  const std::vector<MonitorArea> screen = {{Rect(0, 0, 1280, 1024), Rect(0, 0, 1280, 1024)}};
  const FormPosition read = {FormWindowState::kNormal, 9585, 4485, 9465, 9015};
  const WindowRect placed = RestoredWindowRect(read, 144, screen);
  const FormPosition saved = PositionToSave(FormWindowState::kNormal, placed, 144, read);
  EXPECT_EQ(saved.left, 3330);
  EXPECT_EQ(saved.top, 1220);
  EXPECT_EQ(saved.width, 9465);
  EXPECT_EQ(saved.height, 9015);
}

}  // namespace
}  // namespace tapwright
