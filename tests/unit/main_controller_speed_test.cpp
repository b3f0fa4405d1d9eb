// The speed box with its setting and "/speed", and what the status bar says of a playback.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "main_controller_fixture.h"
#include "player/target_rights.h"

namespace tapwright {
namespace {

using Calls = std::vector<std::string>;

TEST_F(MainControllerTest, TheSpeedBoxShowsTheStoredSpeedHeldWithinItsRange) {
  const std::pair<std::string, std::string> cases[] = {
      {"", "100"},
      {"Speed=200\r\n", "200"},
      {"Speed=25\r\n", "25"},
      {"Speed=400\r\n", "400"},
      {"Speed=10\r\n", "25"},
      {"Speed=1000\r\n", "400"},
      {"Speed=-3\r\n", "25"},
      {"Speed=150x\r\n", "150"},
  };
  for (const auto& [stored, shown] : cases) {
    testing::FakeDesktop desktop;
    desktop.AddFolder("C:\\Tapwright");
    desktop.AddFile(std::string(kIni), "[Macro]\r\n" + stored);
    testing::FakeMainView view;
    MainController controller(desktop.platform(), view);
    ASSERT_TRUE(controller.Start("").keepRunning);
    EXPECT_EQ(view.speedText, shown) << stored;
  }
}

TEST_F(MainControllerTest, ThePlaybackPlaysAtTheBoxSpeedAndSaysItInTheTitle) {
  Start();
  view.editorText = "KEY a\r\n1000\r\nKEY b";
  const std::pair<std::string, std::uint32_t> cases[] = {
      {"100", 989}, {"200", 489}, {"50", 1989}, {"", 3989}};
  for (const auto& [box, waited] : cases) {
    view.speedText = box;
    view.calls.clear();
    const std::uint32_t start = desktop.NowMilliseconds();
    controller.OnButton(MainButton::kPlay);
    // The 100 ms before the first line, the wait line with its own 1 ms, and the lines that type a and b.
    EXPECT_EQ(desktop.NowMilliseconds() - start, 100 + waited + 2) << box;
    const std::string mark = box == "100" ? "" : box == "200" ? " ×2" : box == "50" ? " ×0.5" : " ×0.25";
    EXPECT_EQ(view.CallsStartingWith("SetTitle"),
              (Calls{"SetTitle Tapwright", "SetTitle 残り1回" + mark, "SetTitle Tapwright"}))
        << box;
  }
}

TEST_F(MainControllerTest, ASpeedFromTheCommandLineIsForItsRunUnlessTheUserChangesIt) {
  struct Case {
    std::string arguments;
    std::string typedLater;  // "": the user leaves the box alone
    std::string stored;
  };
  const Case cases[] = {
      {"", "", "Speed=150"},
      {"", "300", "Speed=300"},
      {"/speed 200", "", "Speed=150"},
      {"/speed 200", "250", "Speed=250"},
      {"/speed 200", "150", "Speed=150"},
      {"/speed 999", "", "Speed=150"},
  };
  for (const Case& c : cases) {
    testing::FakeDesktop desktop;
    desktop.AddFolder("C:\\Tapwright");
    desktop.AddFile(std::string(kIni), "[Macro]\r\nSpeed=150\r\n");
    testing::FakeMainView view;
    MainController controller(desktop.platform(), view);
    ASSERT_TRUE(controller.Start(c.arguments).keepRunning);
    if (c.arguments == "/speed 200") EXPECT_EQ(view.speedText, "200");
    if (c.arguments == "/speed 999") EXPECT_EQ(view.speedText, "400");
    if (!c.typedLater.empty()) view.speedText = c.typedLater;
    controller.OnClose();
    const std::string ini = desktop.ReadFileBytes(kIni).value_or("");
    EXPECT_NE(ini.find(c.stored + "\r\n"), std::string::npos) << c.arguments << " / " << c.typedLater << "\n"
                                                              << ini;
  }
}

TEST(MainControllerSpeed, ACommandLineMacroPlaysAtTheCommandLineSpeed) {
  for (const auto& [arguments, waited] : {std::pair<std::string, std::uint32_t>{"C:\\m.txt", 989},
                                          {"/speed 400 C:\\m.txt", 239},
                                          {"/speed 25 C:\\m.txt", 3989}}) {
    testing::FakeDesktop desktop;
    desktop.AddFile("C:\\m.txt", "1000");
    testing::FakeMainView view;
    MainController controller(desktop.platform(), view);
    const std::uint32_t start = desktop.NowMilliseconds();
    EXPECT_FALSE(controller.Start(arguments).keepRunning);
    // The 100 ms before the first line, and the wait line with its own 1 ms.
    EXPECT_EQ(desktop.NowMilliseconds() - start, 100 + waited) << arguments;
  }
}

TEST_F(MainControllerTest, TheStatusBarSaysWhyAPlaybackPlayedNothingUntilTheNextOne) {
  Start();
  view.editorText = "KEY a";
  view.repeatCountText = "0";
  controller.OnButton(MainButton::kPlay);
  EXPECT_EQ(view.statusText, "ﾙｰﾌﾟが 0 なので再生しません");
  EXPECT_EQ(desktop.TypedText(), U"");
  view.editorText = "loop 0\r\nKEY a";
  view.repeatCountText = "1";
  controller.OnButton(MainButton::kPlay);
  EXPECT_EQ(view.statusText, "1 行目の loop が 0 なので再生しません");
  view.editorText = "KEY a";
  controller.OnButton(MainButton::kPlay);
  EXPECT_EQ(view.statusText, "");
  EXPECT_EQ(desktop.TypedText(), U"a");
}

TEST_F(MainControllerTest, TheStatusBarNamesATargetWithMoreRights) {
  Start();
  desktop.windows.At(notepad).process = 70;
  desktop.processes.integrityLevels[70] = 0x3000;
  desktop.windows.foreground = notepad;
  controller.OnTimer(kForegroundTimer);
  view.editorText = "KEY ab";
  controller.OnButton(MainButton::kPlay);
  EXPECT_EQ(view.statusText, OutOfReachMessage("メモ帳"));
  EXPECT_EQ(desktop.TypedText(), U"ab");
}

TEST(MainControllerSpeed, ACommandLineMacroThatPlaysNothingEndsAsOneThatPlayed) {
  for (const std::string script : {"loop 0\r\nKEY a", "KEY a"}) {
    testing::FakeDesktop desktop;
    desktop.AddFile("C:\\m.txt", script);
    testing::FakeMainView view;
    view.repeatCountText = script.starts_with("loop") ? "1" : "0";
    MainController controller(desktop.platform(), view);
    const StartOutcome outcome = controller.Start("C:\\m.txt");
    EXPECT_FALSE(outcome.keepRunning) << script;
    EXPECT_EQ(outcome.exitStatus, kExitOk) << script;
    EXPECT_EQ(outcome.message, "") << script;
    EXPECT_EQ(desktop.TypedText(), U"") << script;
  }
}

}  // namespace
}  // namespace tapwright
