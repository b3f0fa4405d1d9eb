#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "fixture_window.h"
#include "platform/win32/win32_platform.h"
#include "player/script_player.h"
#include "wait_until.h"

namespace tapwright {
namespace {

using testing::FixtureWindow;
using testing::MouseMessage;
using testing::WaitUntil;

// A wheel amount no line sends: once it arrives, everything the script sent before it has arrived too.
constexpr int kMarkerDelta = 7;

std::string Point(POINT p) { return "(" + std::to_string(p.x) + "," + std::to_string(p.y) + ")"; }

// Client points of the fixture where nothing but the window itself lies.
constexpr POINT kA{300, 270};
constexpr POINT kB{250, 255};
constexpr POINT kC{380, 220};

MouseMessage At(UINT message, POINT client) { return {message, client.x, client.y, 0}; }
MouseMessage Wheel(int delta) { return {WM_MOUSEWHEEL, 0, 0, delta}; }

// One fixture for the whole suite: closing a window that has been active costs Wine two seconds.
class MouseCommandsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { fixture_ = std::make_unique<FixtureWindow>(); }
  static void TearDownTestSuite() { fixture_.reset(); }

  void SetUp() override {
    ASSERT_TRUE(fixture_->ready()) << "the fixture window did not show";
    ASSERT_TRUE(fixture_->TakeForeground()) << "the fixture did not take the foreground, focus and cursor";
    fixture_->ClearMessages();
  }

  void Play(std::string_view script) {
    PlayerState state;
    BlockState blocks;
    ScriptPlayer(system_.platform(), state, blocks).PlayOnce(script);
  }

  // Plays the script, then sends the marker; returns what the fixture saw before the marker, or everything
  // with a note when the marker never came.
  std::vector<MouseMessage> PlayAndCollect(std::string_view script) {
    Play(script);
    mouse_event(MOUSEEVENTF_WHEEL, 0, 0, static_cast<DWORD>(kMarkerDelta), 0);
    std::vector<MouseMessage> seen;
    const bool marked = WaitUntil(
        [&] {
          seen = fixture_->Messages();
          return std::any_of(seen.begin(), seen.end(), [](const MouseMessage& m) {
            return m.message == WM_MOUSEWHEEL && m.wheelDelta == kMarkerDelta;
          });
        },
        3000);
    EXPECT_TRUE(marked) << "the marker wheel event did not arrive";
    if (marked) seen.pop_back();
    return seen;
  }

  inline static std::unique_ptr<FixtureWindow> fixture_;
  Win32Platform system_;
};

// Each script starts with the cursor at start, so that it moves the cursor at most once: under Wine a button
// pressed right after a second move may still see the first.
struct MouseCase {
  POINT start;
  std::string script;
  std::vector<MouseMessage> expected;
};

TEST_F(MouseCommandsTest, ButtonLinesPressAtScreenPoints) {
  const auto screen = [](POINT client) { return Point(FixtureWindow::ToScreen(client)); };
  const std::vector<MouseCase> cases = {
      {kA,
       "LMouse Down " + screen(kA) + "\r\nLMouse Up " + screen(kA),
       {At(WM_LBUTTONDOWN, kA), At(WM_LBUTTONUP, kA)}},
      {kA,
       "LMouse Down " + screen(kA) + "\r\nLMouse Up " + screen(kB),
       {At(WM_LBUTTONDOWN, kA), At(WM_LBUTTONUP, kB)}},
      {kB,
       "RMouse Down " + screen(kB) + "\r\nRMouse Up " + screen(kB),
       {At(WM_RBUTTONDOWN, kB), At(WM_RBUTTONUP, kB)}},
      {kC,
       "MMouse Down " + screen(kC) + "\r\nMMouse Up " + screen(kA),
       {At(WM_MBUTTONDOWN, kC), At(WM_MBUTTONUP, kA)}},
      {kC,
       "lmouse down " + screen(kC) + "\r\nlmouse up " + screen(kC),
       {At(WM_LBUTTONDOWN, kC), At(WM_LBUTTONUP, kC)}},
      // Without a point the button goes down where the cursor is.
      {kA,
       "MousePos" + screen(kB) + "\r\nLMouse Down\r\nLMouse Up",
       {At(WM_LBUTTONDOWN, kB), At(WM_LBUTTONUP, kB)}},
  };
  for (const MouseCase& c : cases) {
    SCOPED_TRACE(c.script);
    ASSERT_TRUE(fixture_->TakeForeground(c.start));
    fixture_->ClearMessages();
    EXPECT_EQ(PlayAndCollect(c.script), c.expected);
  }
}

TEST_F(MouseCommandsTest, MouClLinesPressAtClientPointsOfTheForegroundWindow) {
  const std::vector<MouseCase> cases = {
      {kA,
       "LMouCl Down " + Point(kA) + "\r\nLMouCl Up " + Point(kA),
       {At(WM_LBUTTONDOWN, kA), At(WM_LBUTTONUP, kA)}},
      {kB,
       "RMouCl Down " + Point(kB) + "\r\nRMouCl Up " + Point(kC),
       {At(WM_RBUTTONDOWN, kB), At(WM_RBUTTONUP, kC)}},
      {kC,
       "MMouCl Down " + Point(kC) + "\r\nMMouCl Up " + Point(kC),
       {At(WM_MBUTTONDOWN, kC), At(WM_MBUTTONUP, kC)}},
      {kA,
       "MouClPos" + Point(kB) + "\r\nRMouse Down\r\nRMouse Up",
       {At(WM_RBUTTONDOWN, kB), At(WM_RBUTTONUP, kB)}},
  };
  for (const MouseCase& c : cases) {
    SCOPED_TRACE(c.script);
    ASSERT_TRUE(fixture_->TakeForeground(c.start));
    fixture_->ClearMessages();
    EXPECT_EQ(PlayAndCollect(c.script), c.expected);
  }
}

TEST_F(MouseCommandsTest, PositionLinesMoveTheCursor) {
  struct MoveCase {
    std::string script;
    POINT expected;
  };
  const std::vector<MoveCase> cases = {
      {"MousePos(321,234)", {321, 234}},
      {"mousepos(5,6)", {5, 6}},
      {"MouClPos(10,20)", FixtureWindow::ToScreen({10, 20})},
      {"MouClPos" + Point(kC), FixtureWindow::ToScreen(kC)},
  };
  for (const MoveCase& c : cases) {
    SCOPED_TRACE(c.script);
    ASSERT_TRUE(fixture_->TakeForeground());
    Play(c.script);
    POINT cursor{-1, -1};
    EXPECT_TRUE(WaitUntil(
        [&] { return GetCursorPos(&cursor) && cursor.x == c.expected.x && cursor.y == c.expected.y; }, 2000))
        << "cursor at " << cursor.x << "," << cursor.y;
  }
}

TEST_F(MouseCommandsTest, WheelLinesTurnInNotchesAndThenTheRest) {
  // Wine delivers the last turn even when it is 0.
  const std::vector<MouseCase> cases = {
      {kA, "Wheel 240", {Wheel(120), Wheel(120), Wheel(0)}},
      {kA, "Wheel -250", {Wheel(-120), Wheel(-120), Wheel(-10)}},
      {kA, "Wheel 60", {Wheel(60)}},
      {kA, "Wheel 0", {}},
  };
  for (const MouseCase& c : cases) {
    SCOPED_TRACE(c.script);
    ASSERT_TRUE(fixture_->TakeForeground(c.start));
    fixture_->ClearMessages();
    EXPECT_EQ(PlayAndCollect(c.script), c.expected);
  }
}

}  // namespace
}  // namespace tapwright
