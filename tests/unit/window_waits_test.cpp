#include "player/window_waits.h"

#include <gtest/gtest.h>

#include <string>

#include "support/script_harness.h"

namespace tapwright {
namespace {

using testing::FakeWindowSpec;
using testing::ScriptHarness;

class WindowWaitsTest : public ::testing::Test {
 protected:
  WindowWaitsTest() {
    other_ = windows_.Add({.className = "Other", .text = "in front"});
    windows_.foreground = other_;
    windows_.SetProcessIdleAt(20, 0);
  }
  // Plays the line and says when the wait ended (the moment the window was brought forward) or that it did
  // not end; the line's timeout is 3000 ms.
  std::optional<std::uint32_t> ForegroundAt(const std::string& line) {
    std::optional<std::uint32_t> at;
    windows_.beforeCall = [&](std::string_view call) {
      if (call == "SetForeground" && !at) at = h_.desktop.NowMilliseconds();
    };
    h_.Play(line);
    windows_.beforeCall = nullptr;
    return h_.player.Failure ? std::nullopt : at;
  }

  ScriptHarness h_;
  testing::FakeWindows& windows_ = h_.windows;
  WindowHandle other_ = 0;
};

TEST_F(WindowWaitsTest, WaitWinNamesTheWindowAsAWLineDoes) {
  struct Case {
    std::string spec;
    bool found;
  };
  const Case cases[] = {
      {"Notepad,Untitled - Notepad", true},
      {"NOTEPAD,untitled - notepad", true},
      {"Untitled - Notepad", true},  // a title
      {"Notepad", true},             // no such title: a class
      {"Edit,Untitled - Notepad", false},
      {"Notepad,Untitled", false},
      // The title is everything after the class's comma.
      {"Notepad,a,b", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.spec);
    ScriptHarness h;
    h.windows.SetProcessIdleAt(20, 0);
    const std::string title = c.spec.ends_with("a,b") ? "a,b" : "Untitled - Notepad";
    WindowHandle notepad = 0;
    h.desktop.At(300, [&] { notepad = h.windows.Add({.className = "Notepad", .text = title}); });
    h.Play("WaitWin 1000," + c.spec);
    EXPECT_EQ(!h.player.Failure.has_value(), c.found);
    if (c.found) {
      EXPECT_EQ(h.windows.foreground, notepad);
    }
  }
}

TEST_F(WindowWaitsTest, WaitWinTakesAHandleToo) {
  const WindowHandle hidden = windows_.Add({.className = "Notepad", .text = "memo", .visible = false});
  h_.desktop.At(400, [&] { windows_.At(hidden).visible = true; });
  EXPECT_GE(ForegroundAt("WaitWin 3000," + std::to_string(hidden)).value_or(0), 400u);
  EXPECT_EQ(windows_.foreground, hidden);
}

TEST_F(WindowWaitsTest, AWindowNotYetShownIsWaitedFor) {
  const WindowHandle notepad = windows_.Add({.className = "Notepad", .text = "memo", .visible = false});
  h_.desktop.At(400, [&] { windows_.At(notepad).visible = true; });
  const std::optional<std::uint32_t> at = ForegroundAt("WaitWin 3000,Notepad,memo");
  ASSERT_TRUE(at.has_value());
  EXPECT_GE(*at, 400u);
  EXPECT_LE(*at, 460u);
  EXPECT_EQ(windows_.foreground, notepad);
}

TEST_F(WindowWaitsTest, WaitWinDoesWhatWDoesWithTheWindow) {
  // Minimised: restored, and brought forward from another program's thread through the attachment.
  const WindowHandle notepad =
      windows_.Add({.className = "Notepad", .text = "memo", .thread = 3, .minimised = true});
  windows_.At(other_).thread = 4;
  h_.Play("WaitWin 1000,Notepad,memo");
  EXPECT_FALSE(h_.player.Failure.has_value());
  EXPECT_FALSE(windows_.At(notepad).minimised);
  EXPECT_EQ(windows_.foreground, notepad);
  EXPECT_FALSE(windows_.attachCalls.empty());
}

TEST_F(WindowWaitsTest, WaitCtlWaitsUntilTheControlIsThereShownAndEnabled) {
  const WindowHandle find = windows_.Add({.className = "#32770", .text = "Find"});
  const WindowHandle edit = windows_.Add({.className = "Edit", .parent = find, .visible = false});
  windows_.Add({.className = "Button", .text = "OK", .parent = find});
  const WindowHandle cancel = windows_.Add({.className = "Button", .text = "Cancel", .parent = find});
  struct Case {
    std::string path;
    WindowHandle control;
    bool FakeWindowSpec::*mark;  // false at first, true from 500 ms on
  };
  const Case cases[] = {
      {"#32770+Find,Edit", edit, &FakeWindowSpec::visible},
      {"#32770+Find,Edit", edit, &FakeWindowSpec::enabled},
      {"#32770+find,Button*2", cancel, &FakeWindowSpec::enabled},
      {std::to_string(cancel), cancel, &FakeWindowSpec::visible},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    windows_.At(edit).visible = windows_.At(cancel).visible = true;
    windows_.At(edit).enabled = windows_.At(cancel).enabled = true;
    windows_.At(c.control).*c.mark = false;
    const std::uint32_t start = h_.desktop.NowMilliseconds();
    h_.desktop.At(start + 500, [&] { windows_.At(c.control).*c.mark = true; });
    const std::uint32_t elapsed = h_.Elapsed("WaitCtl 3000," + c.path);
    EXPECT_FALSE(h_.player.Failure.has_value());
    EXPECT_GE(elapsed, 500u);
    EXPECT_LE(elapsed, 500u + 51u);
  }
}

TEST_F(WindowWaitsTest, WaitCtlFailsWhenAStepOfThePathNeverFindsItsControl) {
  const WindowHandle find = windows_.Add({.className = "#32770", .text = "Find"});
  windows_.Add({.className = "Button", .parent = find});
  h_.Play("WaitCtl 300,#32770+Find,Button*2");
  ASSERT_TRUE(h_.player.Failure.has_value());
  EXPECT_EQ(h_.player.Failure->reason, "コントロールが現れませんでした: #32770+Find,Button*2");
}

// The option "ウィンドウを待つ": every W line waits for its window as WaitWin does, up to the option's time.
TEST_F(WindowWaitsTest, WithTheWindowWaitSetAWLineWaitsForItsWindowToShow) {
  h_.player.WindowLineWaitMs = 3000;
  const WindowHandle hidden = windows_.Add({.className = "Notepad", .text = "memo", .visible = false});
  h_.desktop.At(400, [&] { windows_.At(hidden).visible = true; });
  std::optional<std::uint32_t> at = ForegroundAt("W Notepad,memo");
  ASSERT_TRUE(at.has_value());
  EXPECT_GE(*at, 400u);
  EXPECT_LE(*at, 460u);
  EXPECT_EQ(windows_.foreground, hidden);

  // A window that does not exist yet, named by its title alone.
  windows_.foreground = other_;
  WindowHandle later = 0;
  const std::uint32_t start = h_.desktop.NowMilliseconds();
  h_.desktop.At(start + 700, [&] { later = windows_.Add({.className = "CalcFrame", .text = "電卓"}); });
  at = ForegroundAt("W 電卓");
  ASSERT_TRUE(at.has_value());
  EXPECT_GE(*at, start + 700);
  EXPECT_LE(*at, start + 760);
  EXPECT_EQ(windows_.foreground, later);
}

TEST_F(WindowWaitsTest, WithoutTheWindowWaitAWLineTakesOnlyWhatIsThere) {
  h_.desktop.At(400, [&] { windows_.Add({.className = "CalcFrame", .text = "電卓"}); });
  EXPECT_LT(h_.Elapsed("W 電卓"), 400u);
  EXPECT_EQ(windows_.foreground, other_);
  EXPECT_FALSE(h_.player.Failure.has_value());
}

// When the time runs out the line does what it does without the option, and the playback goes on.
TEST_F(WindowWaitsTest, AWLineWhoseWindowDoesNotShowInTimeGoesOnAsWithoutTheWait) {
  struct Case {
    const char* what;
    bool hiddenWindow;
  };
  for (const Case& c : {Case{"no such window", false}, Case{"a window that stays hidden", true}}) {
    SCOPED_TRACE(c.what);
    WindowHandle expected = 0;
    for (const std::uint32_t waitMs : {0u, 500u}) {
      ScriptHarness h;
      h.windows.SetProcessIdleAt(20, 0);
      h.windows.foreground = h.windows.Add({.className = "Other", .text = "in front"});
      if (c.hiddenWindow) h.windows.Add({.className = "Notepad", .text = "memo", .visible = false});
      h.player.WindowLineWaitMs = waitMs;
      const std::uint32_t elapsed = h.Elapsed("W Notepad,memo\r\nKEY x");
      EXPECT_FALSE(h.player.Failure.has_value());
      EXPECT_EQ(h.desktop.TypedText(), U"x") << "the next line ran";
      if (waitMs == 0) {
        expected = h.windows.foreground;
        continue;
      }
      EXPECT_GE(elapsed, 500u);
      EXPECT_LE(elapsed, 500u + 200u);
      EXPECT_EQ(h.windows.foreground, expected);
    }
  }
}

TEST_F(WindowWaitsTest, AStopDuringAWLinesWaitLeavesTheLineToRunAgain) {
  h_.player.WindowLineWaitMs = 5000;
  h_.desktop.At(300, [this] { h_.player.IsPlaying = false; });
  const std::uint32_t elapsed = h_.Elapsed("W Notepad,memo");
  EXPECT_GE(elapsed, 300u);
  EXPECT_LE(elapsed, 302u);
  EXPECT_EQ(h_.player.CurrentLine, 0);
  EXPECT_FALSE(h_.player.Failure.has_value());
}

}  // namespace
}  // namespace tapwright
