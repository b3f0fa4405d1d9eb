// What every line that waits for the desktop shares: it goes on once its thing is there, fails its line when
// the time runs out, waits without a limit for 0, and stays stoppable and pausable.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "player/poll_wait.h"
#include "support/pixel_pictures.h"
#include "support/script_harness.h"
#include "support/script_text.h"

namespace tapwright {
namespace {

using testing::ScriptHarness;
using testing::ScriptText;

const PixelImage kPicture = testing::NoiseImage(8, 6, 7);

struct WaitCase {
  std::string what;
  std::function<std::string(std::uint32_t ms)> line;
  std::function<void(ScriptHarness&)> appear;
  std::string timeoutReason;
};

void PrintTo(const WaitCase& c, std::ostream* os) { *os << c.what; }

const WaitCase kCases[] = {
    {"WaitWin",
     [](std::uint32_t ms) { return "WaitWin " + std::to_string(ms) + ",Notepad,Untitled - Notepad"; },
     [](ScriptHarness& h) { h.windows.Add({.className = "Notepad", .text = "Untitled - Notepad"}); },
     "ウィンドウが現れませんでした: Notepad,Untitled - Notepad"},
    {"WaitCtl", [](std::uint32_t ms) { return "WaitCtl " + std::to_string(ms) + ",#32770+Find,Edit"; },
     [](ScriptHarness& h) {
       const WindowHandle find = h.windows.Add({.className = "#32770", .text = "Find"});
       h.windows.Add({.className = "Edit", .parent = find});
     },
     "コントロールが現れませんでした: #32770+Find,Edit"},
    {"WaitPix", [](std::uint32_t ms) { return "WaitPix " + std::to_string(ms) + ",10,20,FF8000,0"; },
     [](ScriptHarness& h) { h.desktop.screen.SetPixel(10, 20, 0xFF8000); }, "色が現れませんでした: 10,20"},
    {"WaitImg", [](std::uint32_t ms) { return "WaitImg " + std::to_string(ms) + ",0,画像\\ok.png"; },
     [](ScriptHarness& h) {
       h.desktop.screen.Paste(kPicture, {30, 40});
     },
     "画像が見つかりませんでした: 画像\\ok.png"},
};

class DesktopWaitTest : public ::testing::TestWithParam<WaitCase> {
 protected:
  void SetUp() override {
    // A small screen keeps each look cheap.
    h_.desktop.virtualScreen = {0, 0, 160, 120};
    h_.desktop.AddFile("C:\\Tapwright\\Macro\\画像\\ok.png",
                       h_.desktop.screen.PictureBytes(kPicture, PictureFormat::kPng));
    h_.windows.SetProcessIdleAt(20, 0);
  }
  std::string Script(std::uint32_t ms) const { return ScriptText({GetParam().line(ms), "KEY x"}); }
  void AppearAt(std::uint32_t at) {
    h_.desktop.At(at, [this] { GetParam().appear(h_); });
  }
  bool TypedTheNextLine() const { return h_.desktop.TypedText() == U"x"; }

  ScriptHarness h_;
};

TEST_P(DesktopWaitTest, GoesOnSoonAfterItAppears) {
  AppearAt(1000);
  const std::uint32_t elapsed = h_.Elapsed(Script(5000));
  EXPECT_FALSE(h_.player.Failure.has_value());
  EXPECT_TRUE(TypedTheNextLine());
  EXPECT_GE(elapsed, 1000u);
  // One pause between looks, and WaitWin's settling as after a W line.
  EXPECT_LE(elapsed, 1000u + kDesktopPollMs + 110u);
}

TEST_P(DesktopWaitTest, IsThereAlreadyCostsNoWait) {
  GetParam().appear(h_);
  EXPECT_LE(h_.Elapsed(Script(5000)), 110u);
  EXPECT_TRUE(TypedTheNextLine());
}

TEST_P(DesktopWaitTest, RunningOutFailsTheLineWithWhatItWaitedFor) {
  AppearAt(2500);  // too late
  const std::uint32_t elapsed = h_.Elapsed(Script(2000));
  ASSERT_TRUE(h_.player.Failure.has_value());
  EXPECT_EQ(h_.player.Failure->line, 0);
  EXPECT_EQ(h_.player.Failure->reason, GetParam().timeoutReason);
  EXPECT_EQ(h_.player.CurrentLine, 0);
  EXPECT_FALSE(TypedTheNextLine());
  EXPECT_GE(elapsed, 2000u);
  EXPECT_LE(elapsed, 2005u);
}

TEST_P(DesktopWaitTest, ZeroWaitsUntilTheThingComesHoweverLong) {
  AppearAt(600'000);
  EXPECT_GE(h_.Elapsed(Script(0)), 600'000u);
  EXPECT_FALSE(h_.player.Failure.has_value());
  EXPECT_TRUE(TypedTheNextLine());
}

TEST_P(DesktopWaitTest, AStopRequestEndsTheWaitWithinAMillisecond) {
  h_.desktop.At(777, [this] { h_.player.IsPlaying = false; });
  const std::uint32_t elapsed = h_.Elapsed(Script(0));
  EXPECT_GE(elapsed, 777u);
  EXPECT_LE(elapsed, 779u);
  EXPECT_FALSE(h_.player.Failure.has_value());
  EXPECT_EQ(h_.player.CurrentLine, 0);  // a resume runs the wait again
  EXPECT_FALSE(TypedTheNextLine());
}

TEST_P(DesktopWaitTest, APauseHoldsTheLineAndTheResumeWaitsAfresh) {
  h_.desktop.At(1500, [this] { h_.player.IsPlaying = false; });
  const std::string script = Script(2000);
  h_.Play(script);
  ASSERT_EQ(h_.player.CurrentLine, 0);
  ASSERT_FALSE(h_.player.Failure.has_value());
  // Paused for a while; the thing comes 1900 ms after the resume, beyond what was left of the first wait.
  h_.desktop.RunFor(10'000);
  AppearAt(h_.desktop.NowMilliseconds() + 1900);
  h_.player.IsPlaying = true;
  h_.scriptPlayer.Interpreter().PlayScriptText(script);
  EXPECT_FALSE(h_.player.Failure.has_value());
  EXPECT_TRUE(TypedTheNextLine());
}

INSTANTIATE_TEST_SUITE_P(EachWait, DesktopWaitTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<WaitCase>& info) { return info.param.what; });

TEST(PollUntil, LooksAtOnceThenAfterEachPauseAndLastAtTheDeadline) {
  testing::FakeDesktop desktop;
  PlayerState player;
  player.IsPlaying = true;
  std::vector<std::uint32_t> looks;
  const PollOutcome outcome = PollUntil(desktop, desktop, player, 120, [&] {
    looks.push_back(desktop.NowMilliseconds());
    return false;
  });
  EXPECT_EQ(outcome, PollOutcome::kTimedOut);
  EXPECT_EQ(looks, (std::vector<std::uint32_t>{0, 50, 100, 120}));
}

TEST(PollUntil, CountsTheRateFromTheStartOfEachLook) {
  struct Case {
    std::uint32_t lookMs;
    std::vector<std::uint32_t> starts;
  };
  const Case cases[] = {
      {30, {0, 50, 100, 150}},
      // Longer than the rate: the next look follows after one round of window events.
      {70, {0, 71, 142}},
  };
  for (const Case& c : cases) {
    testing::FakeDesktop desktop;
    PlayerState player;
    player.IsPlaying = true;
    std::vector<std::uint32_t> starts;
    PollUntil(desktop, desktop, player, 180, [&] {
      starts.push_back(desktop.NowMilliseconds());
      desktop.SleepMilliseconds(c.lookMs);
      return false;
    });
    EXPECT_EQ(starts, c.starts) << c.lookMs;
  }
}

}  // namespace
}  // namespace tapwright
