/*
 * Plays script lines through a ScriptHarness with fake windows and checks what W, move, BC, TS,
 * ST, AD and GT do to them. Desk builds one fixed set of windows; a test adjusts it, plays its
 * lines and reads back the foreground, rectangles, texts, clicks or switch value. Timing tests
 * compare elapsed milliseconds with a lower and an upper limit. A window that is not found is no
 * error here: the commands change nothing, and GT yields an empty text.
 */
#include "player/window_commands.h"

#include <gtest/gtest.h>

#include "platform/window_helpers.h"
#include "player/waits.h"
#include "support/script_harness.h"

namespace tapwright {
namespace {

using testing::FakeWindowSpec;
using testing::ScriptHarness;

std::string Decimal(WindowHandle handle) { return std::to_string(handle); }

// Notepads of another program (thread 2, process 20), one of them in front, and a Find dialog.
struct Desk {
  // The order of the Add calls matters. Among top-level windows a later one lies above an earlier
  // one, so the class Notepad alone finds plainA_. Children are counted in creation order, so
  // Edit*2 below the dialog is otherEdit_ and Button*3 is "Match &Case".
  Desk() {
    memo_ = windows_.Add({.className = "Notepad", .text = "memo.txt - Notepad", .rect = {50, 50, 450, 350}});
    notepad_ =
        windows_.Add({.className = "Notepad", .text = "Untitled - Notepad", .rect = {100, 100, 740, 580}});
    comma_ = windows_.Add({.className = "Notepad", .text = "a,b", .rect = {0, 0, 10, 10}});
    plainA_ = windows_.Add({.className = "Notepad", .text = "a", .rect = {0, 0, 10, 10}});
    find_ = windows_.Add({.className = "#32770", .text = "Find", .rect = {200, 200, 500, 320}});
    findEdit_ = windows_.Add({.className = "Edit", .rect = {260, 220, 400, 240}, .parent = find_});
    buttons_[0] = windows_.Add({.className = "Button", .text = "&Find Next", .parent = find_});
    otherEdit_ = windows_.Add({.className = "Edit", .text = "second", .parent = find_});
    buttons_[1] = windows_.Add({.className = "Button", .text = "Cancel", .parent = find_});
    buttons_[2] = windows_.Add({.className = "Button", .text = "Match &Case", .parent = find_});
    windows_.foreground = notepad_;
    // Idle from time 0, so W does not wait for these processes unless a test sets another time.
    for (std::uint32_t process : {20u, 30u}) windows_.SetProcessIdleAt(process, 0);
  }

  std::string SwitchText() const {
    // get_if returns null when the value holds another type; the marker text then makes the
    // comparison fail with a readable message.
    const auto* text = std::get_if<std::string>(&h_.blocks.SwitchValue);
    return text == nullptr ? "<not a text>" : *text;
  }

  ScriptHarness h_;
  // Refers to the harness's own windows, so a change made here is what the played commands see.
  testing::FakeWindows& windows_ = h_.windows;
  WindowHandle memo_, notepad_, comma_, plainA_, find_, findEdit_, otherEdit_;
  WindowHandle buttons_[3];
};

// Desk is a base of its own so that a test can also build fresh desks in a loop.
class WindowCommandsTest : public ::testing::Test, public Desk {};

TEST_F(WindowCommandsTest, WFindsWindowsByEachFormOfItsSpec) {
  struct Case {
    std::string line;
    WindowHandle expected;  // the foreground afterwards
  };
  // Class and title must both match: "Edit,memo.txt - Notepad" finds nothing although the title
  // exists. A row that expects notepad_ mostly means that the foreground did not change.
  // 99999999999 is beyond 4294967295, the largest number taken as a handle.
  const Case cases[] = {
      {"W Notepad", plainA_},  // no such title: the class, the topmost first (before any W raises another)
      {"W memo.txt - Notepad", memo_},
      {"W MEMO.TXT - NOTEPAD", memo_},
      {"W #32770", find_},
      {"W Notepad,memo.txt - Notepad", memo_},
      // The title is everything after the class's ",": the recorder writes titles with commas as they are.
      {"W notepad,a,b", comma_},
      {"W notepad,a", plainA_},
      {"W a,b", notepad_},  // with a "," the first part is always the class
      {"W " + Decimal(memo_), memo_},
      {"W Edit,memo.txt - Notepad", notepad_},
      {"W no such window", notepad_},
      {"W 12345", notepad_},
      {"W 99999999999", notepad_},
      {"W ,", notepad_},
  };
  for (const Case& c : cases) {
    // An earlier row may have raised another window, so each row starts from the same foreground.
    windows_.foreground = notepad_;
    h_.Play(c.line);
    EXPECT_EQ(windows_.foreground, c.expected) << c.line;
  }
}

TEST_F(WindowCommandsTest, WAttachesToTheForegroundThreadOnlyForTheSwitch) {
  // Thread 3 sets the target apart from the foreground window's thread 2. The calls expected below
  // join the player's thread 1 to thread 2, not to 3, and undo that after the switch.
  windows_.At(memo_).thread = 3;
  h_.Play("W memo.txt - Notepad");
  EXPECT_EQ(windows_.foreground, memo_);
  using Call = std::tuple<std::uint32_t, std::uint32_t, bool>;
  EXPECT_EQ(windows_.attachCalls, (std::vector<Call>{{1, 2, true}, {1, 2, false}}));
}

TEST_F(WindowCommandsTest, WLeavesTheForegroundAloneWhenTheAttachFails) {
  windows_.refuseAttach = true;
  h_.Play("W memo.txt - Notepad");
  EXPECT_EQ(windows_.foreground, notepad_);
  EXPECT_EQ(windows_.attachCalls.size(), 1u) << "no detach after a failed attach";
}

TEST_F(WindowCommandsTest, WNeedsNoAttachFromTheForegroundThreadOrWithNothingInFront) {
  windows_.ownThread = 2;
  h_.Play("W memo.txt - Notepad");
  EXPECT_EQ(windows_.foreground, memo_);
  // Back to a thread that differs from the windows' own, so that the missing attach below is due
  // to the empty foreground alone.
  windows_.ownThread = 1;
  windows_.foreground = 0;
  h_.Play("W Untitled - Notepad");
  EXPECT_EQ(windows_.foreground, notepad_);
  EXPECT_TRUE(windows_.attachCalls.empty());
}

TEST_F(WindowCommandsTest, WRestoresAMinimisedWindowAndWaitsForIt) {
  windows_.At(memo_).minimised = true;
  windows_.At(memo_).restoreDelayMs = 200;
  const std::uint32_t elapsed = h_.Elapsed("W memo.txt - Notepad");
  EXPECT_FALSE(windows_.IsMinimised(memo_));
  EXPECT_EQ(windows_.foreground, memo_);
  // The 200 ms until the window is restored, then the 100 ms that W takes in any case: 300 to 305
  // in all.
  EXPECT_GE(elapsed, 200u + 100u);
  EXPECT_LE(elapsed, 200u + 100u + 5u);
}

TEST_F(WindowCommandsTest, WGivesUpOnAWindowThatStaysMinimised) {
  windows_.At(memo_).minimised = true;
  // Far longer than W waits. It gives up after about 501 ms, adds its usual 100 ms, and the script
  // still goes on to type z.
  windows_.At(memo_).restoreDelayMs = 60000;
  const std::uint32_t elapsed = h_.Elapsed("W memo.txt - Notepad\r\nKEY z");
  EXPECT_GE(elapsed, 501u + 100u);
  EXPECT_LE(elapsed, 501u + 100u + 10u);
  EXPECT_EQ(h_.desktop.TypedText(), U"z");
}

TEST_F(WindowCommandsTest, WWaitsForTheProgramToBeReadyWithinABound) {
  struct Case {
    std::optional<std::uint32_t> idleAt;
    std::uint32_t least, most;
  };
  // A program idle after 3000 ms ends the wait at once, giving 3100 to 3105 ms. One that never
  // becomes idle costs the full bound, with a wider margin of 60 ms.
  const Case cases[] = {
      {3000, 3000 + 100, 3000 + 100 + 5},
      {std::nullopt, kProgramIdleBoundMs + 100, kProgramIdleBoundMs + 100 + 60},
  };
  for (const Case& c : cases) {
    // The idle time is a point on the desktop's clock, not a duration, so the current time is
    // added; the clock has already advanced when a later row starts. An empty optional means never
    // idle.
    windows_.SetProcessIdleAt(
        20, c.idleAt.has_value() ? std::optional(h_.desktop.NowMilliseconds() + *c.idleAt) : std::nullopt);
    const std::uint32_t elapsed = h_.Elapsed("W memo.txt - Notepad");
    EXPECT_GE(elapsed, c.least);
    EXPECT_LE(elapsed, c.most);
  }
}

TEST_F(WindowCommandsTest, AStopRequestEndsTheWaitForABusyProgram) {
  windows_.SetProcessIdleAt(20, std::nullopt);
  // Clears the playing flag in the middle of the wait. W must notice it soon after, and the KEY
  // line that follows must not run.
  h_.desktop.At(1000, [&] { h_.player.IsPlaying = false; });
  const std::uint32_t elapsed = h_.Elapsed("W memo.txt - Notepad\r\nKEY z");
  EXPECT_GE(elapsed, 1000u);
  EXPECT_LE(elapsed, 1000u + 50u + 110u);
  EXPECT_TRUE(h_.desktop.TypedText().empty());
}

TEST_F(WindowCommandsTest, AProgramThatCannotBeOpenedIsNotWaitedFor) {
  // Process 99 was given no idle time, and the fake treats it as one that cannot be opened. The
  // window is still raised, with no wait beyond the usual 100 ms.
  windows_.At(memo_).process = 99;
  EXPECT_LE(h_.Elapsed("W memo.txt - Notepad"), 105u);
  EXPECT_EQ(windows_.foreground, memo_);
}

TEST_F(WindowCommandsTest, MoveTakesValuesFromTheEnd) {
  struct Case {
    std::string line;
    WindowHandle target;
    WindowRect expected;
  };
  const WindowRect memoRect{50, 50, 450, 350};
  // The last four parts are x, y, width and height, and missing ones drop off at the front.
  // "10,20,30" is therefore y 10, width 20, height 30: left stays 100, right is 100 + 20, bottom
  // 10 + 30. A part that is no number keeps the current value, as x does in "5,x,7,8", but a
  // number out of range cancels the whole move. With five parts the first names the window.
  const Case cases[] = {
      {"move 0,0,800,600", notepad_, {0, 0, 800, 600}},
      {"move 800,600", notepad_, {100, 100, 900, 700}},
      {"move 10,20,30", notepad_, {100, 10, 120, 40}},
      {"move 300", notepad_, {100, 100, 740, 400}},  // one value: the height
      {"move a,b,c,d", notepad_, {100, 100, 740, 580}},
      {"move 5,x,7,8", notepad_, {5, 100, 12, 108}},
      {"move 0,0,99999999999,1", notepad_, {100, 100, 740, 580}},
      {"move x,1,2,3,4,5", notepad_, {2, 3, 6, 8}},  // six parts: no target, the last four values
      {"move memo.txt - notepad,10,10,640,480", memo_, {10, 10, 650, 490}},
      {"move " + Decimal(memo_) + ",1,2,3,4", memo_, {1, 2, 4, 6}},
      {"move memo.txt - notepad,,,300,200", memo_, {100, 100, 400, 300}},  // the foreground's corner
      {"move no such window,1,2,3,4", memo_, memoRect},
  };
  for (const Case& c : cases) {
    // Both rectangles are reset because left-out values come from the foreground window's current
    // rectangle, which an earlier row may have changed.
    windows_.At(notepad_).rect = {100, 100, 740, 580};
    windows_.At(memo_).rect = memoRect;
    h_.Play(c.line);
    EXPECT_EQ(windows_.At(c.target).rect, c.expected) << c.line;
    if (c.target != notepad_) {
      EXPECT_EQ(windows_.At(notepad_).rect, (WindowRect{100, 100, 740, 580})) << c.line;
    }
  }
}

TEST_F(WindowCommandsTest, MoveWithNothingInFrontMovesOnlyANamedWindow) {
  windows_.foreground = 0;
  // The first line has no target and does nothing. The third has no foreground corner to borrow,
  // so the window keeps its own: from 1,2 the size 30,20 gives 31,22.
  h_.Play("move 0,0,800,600\r\nmove memo.txt - notepad,1,2,300,200\r\nmove memo.txt - notepad,,,30,20");
  EXPECT_EQ(windows_.At(memo_).rect, (WindowRect{1, 2, 31, 22}));
  EXPECT_EQ(windows_.At(notepad_).rect, (WindowRect{100, 100, 740, 580}));
}

TEST_F(WindowCommandsTest, BcAndTsWorkOnHandles) {
  // An unknown handle, a word and a missing argument press nothing. TS with a handle but no comma
  // leaves the text alone instead of clearing it.
  h_.Play("BC " + Decimal(buttons_[1]) + "\r\nBC 12345\r\nBC abc\r\nBC\r\n" +  //
          "TS " + Decimal(findEdit_) + ",Hello, World\r\nTS " + Decimal(otherEdit_) + "\r\nTS 12345,x");
  EXPECT_EQ(windows_.At(buttons_[1]).clicks, 1);
  EXPECT_EQ(windows_.At(buttons_[0]).clicks + windows_.At(buttons_[2]).clicks, 0);
  EXPECT_EQ(windows_.At(findEdit_).text, "Hello, World") << "the text is all after the handle's \",\"";
  EXPECT_EQ(windows_.At(otherEdit_).text, "second");
}

TEST_F(WindowCommandsTest, StAdAndGtWorkOnAControlPath) {
  // A path starts with a top-level class, optionally "+" and a title, followed by child classes;
  // "*2" picks the second child of that class. ST replaces the text, AD appends to it, and GT
  // copies it into the switch value.
  h_.Play("ST hello,#32770+Find,Edit\r\nAD world,#32770+Find,Edit\r\nGT #32770+Find,Edit");
  EXPECT_EQ(windows_.At(findEdit_).text, "helloworld");
  EXPECT_EQ(SwitchText(), "helloworld");
  h_.Play("ST 日本語,#32770+find,edit\r\nAD ,#32770,Edit*2\r\nAD テキスト,#32770,Edit*2");
  EXPECT_EQ(windows_.At(findEdit_).text, "日本語");
  EXPECT_EQ(windows_.At(otherEdit_).text, "secondテキスト");
}

TEST_F(WindowCommandsTest, TheTextOfStEndsAtTheFirstComma) {
  // In the first line the path becomes "b,#32770+Find,Edit", which matches no window. The last
  // line fails the same way on "e", so the "c" set before it stays.
  h_.Play("ST a,b,#32770+Find,Edit\r\nST c," + Decimal(otherEdit_) + "\r\nST d,e," + Decimal(otherEdit_));
  EXPECT_EQ(windows_.At(findEdit_).text, "") << "the rest after a comma is taken as the path";
  EXPECT_EQ(windows_.At(otherEdit_).text, "c");
}

TEST_F(WindowCommandsTest, GtReadsEachFormIntoTheSwitchValue) {
  windows_.At(findEdit_).text = "found";
  // Longer than the 1023 units that one read returns, so the last row below sees it cut.
  windows_.At(otherEdit_).text = std::string(2000, 'x');
  struct Case {
    std::string line;
    std::string expected;
  };
  const Case cases[] = {
      {"GT #32770+Find,Edit", "found"},
      {"GT #32770+Find,Button*3", "Match &Case"},
      {"GT #32770+Find,Button*0", ""},
      {"GT #32770+Find,Button*4", ""},
      {"GT #32770+Find,Button*x", ""},
      {"GT #32770+Nope,Button", ""},  // no such title: the whole spec, "+" and all, is tried as a class
      {"GT #32770+Find,Edit,Edit,Edit", ""},
      {"GT Nothing,Edit", ""},
      {"GT " + Decimal(buttons_[1]), "Cancel"},
      {"GT 12345", ""},
      {"GT (300,230)", "found"},
      {"GT (5000,5000)", ""},
      {"GT #32770+Find,Edit*2", std::string(1023, 'x')},
  };
  for (const Case& c : cases) {
    // A number is put in first, so an expected empty text proves that GT stored one and did not
    // just leave the old value.
    h_.blocks.SwitchValue = 7;
    h_.Play(c.line);
    EXPECT_EQ(SwitchText(), c.expected) << c.line;
  }
}

TEST_F(WindowCommandsTest, GtPointsThatAreNotNumbersAreRunTimeErrors) {
  // Wrong counts and parts that are no numbers fail, while a missing closing bracket is accepted.
  // A well-formed point with no window under it is no failure either; it reads as empty.
  for (std::string_view line : {"GT (a,1)", "GT (1,)", "GT (1)", "GT (1,2,3)"}) {
    EXPECT_TRUE(h_.FailsAsLine(line)) << line;
  }
  EXPECT_FALSE(h_.FailsAsLine("GT (1,2"));
}

TEST_F(WindowCommandsTest, ChildStepsCountAmongTheirOwnParentsChildren) {
  const WindowHandle frame = windows_.Add({.className = "Frame", .text = "steps"});
  for (int panel = 1; panel <= 2; ++panel) {
    const WindowHandle p = windows_.Add({.className = "Panel", .parent = frame});
    for (int button = 1; button <= 2; ++button) {
      windows_.Add(
          {.className = "Button", .text = std::to_string(panel) + "." + std::to_string(button), .parent = p});
    }
  }
  // Each button's text is its panel and its place, so the result shows which branch was taken. The
  // count starts again in each parent: Panel*2 holds two buttons, and Button*3 there finds none.
  h_.Play("GT Frame+steps,Panel*2,Button*2");
  EXPECT_EQ(SwitchText(), "2.2");
  h_.Play("GT Frame,Panel,Button*2");
  EXPECT_EQ(SwitchText(), "1.2");
  h_.Play("GT Frame,Panel*2,Button*3");
  EXPECT_EQ(SwitchText(), "");
}

TEST_F(WindowCommandsTest, WindowsThatVanishMidCommandAreHandledQuietly) {
  enum Victim { kMemo, kFind, kEdit, kCancel };
  struct Case {
    std::string line;
    std::string_view call;  // the window goes away just before this call
    Victim victim;
  };
  const Case cases[] = {
      {"W memo.txt - Notepad", "Restore", kMemo},
      {"W memo.txt - Notepad", "OwnerOf", kMemo},
      {"W memo.txt - Notepad", "IsMinimised", kMemo},
      {"move memo.txt - notepad,1,2,3,4", "Move", kMemo},
      {"ST x,#32770+Find,Edit", "SetTextOf", kEdit},
      {"AD x,#32770+Find,Edit", "TextOf", kEdit},
      {"GT #32770+Find,Button*2", "FindChild", kFind},
      {"GT (300,230)", "NextSibling", kEdit},
      {"BC " + Decimal(buttons_[1]), "PressButton", kCancel},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    // A fresh desk for each row, since destroying a window would spoil the next one. It stands
    // apart from the fixture's own desk, so everything below goes through d.
    Desk d;  // the same windows in the same order get the same handles
    // Indexed by Victim, so the order must match the enum.
    const WindowHandle victims[] = {d.memo_, d.find_, d.findEdit_, d.buttons_[1]};
    bool gone = false;
    d.windows_.beforeCall = [&](std::string_view call) {
      // Acts on the first matching call only. The flag also shows afterwards that the command
      // really reached that call.
      if (call != c.call || gone) return;
      gone = true;
      d.windows_.Destroy(victims[c.victim]);
    };
    const std::uint32_t elapsed = d.h_.Elapsed(c.line + "\r\nKEY z");
    EXPECT_TRUE(gone) << "the call was made";
    EXPECT_EQ(d.h_.desktop.TypedText(), U"z") << "the script goes on";
    // Leaves room for the 501 ms restore wait and the usual 100 ms, but not for a wait up to the
    // program idle bound.
    EXPECT_LE(elapsed, 700u);
  }
}

}  // namespace
}  // namespace tapwright
