#include "player/mouse_commands.h"

#include <gtest/gtest.h>

#include "platform/virtual_keys.h"
#include "player/input_module.h"
#include "script/script_error.h"
#include "support/script_harness.h"

namespace tapwright {
namespace {

using testing::ScriptHarness;
using Seen = testing::FakeDesktop::MouseEventSeen;

TEST(LinePosition, ReadsTheFirstBracketsAndComma) {
  struct Case {
    std::string_view line;
    std::optional<ScreenPoint> expected;
  };
  // Halves go to the even number, so 1.5 and 2.5 both give 2. A missing bracket or comma gives
  // nullopt, not an error, which is how a line without a position is told from one with a bad
  // position.
  const Case cases[] = {
      {"mousepos(300,200)", ScreenPoint{300, 200}},
      {"lmouse down (120,45)", ScreenPoint{120, 45}},
      {"mouclpos( 10 , -20 )", ScreenPoint{10, -20}},
      {"mousepos(1.5,2.5)", ScreenPoint{2, 2}},
      {"mousepos(1,2) (3,4)", ScreenPoint{1, 2}},
      {"mousepos 300,200", std::nullopt},
      {"mousepos(300,200", std::nullopt},
      {"mousepos(300 200)", std::nullopt},
      {"mousepos", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseLinePosition(c.line), c.expected) << c.line;
}

TEST(LinePosition, CoordinatesThatAreNotNumbersAreRunTimeErrors) {
  // Here the brackets and the comma are present, but what stands between them is no 32-bit number:
  // 2147483648 is one above the highest. In the last line the comma comes before the bracket, so
  // no x can be read between them.
  for (std::string_view line : {"mousepos(x,1)", "mousepos(1,)", "mousepos(,1)", "mousepos(1,y)",
                                "mousepos(99999999999,0)", "mousepos(0,2147483648)", "mousepos,(1)"}) {
    EXPECT_THROW(ParseLinePosition(line), ScriptError) << line;
  }
}

// Every pixel of a side maps back from its coordinate to itself, as the system scales it (by size / 65536,
// dropping the fraction), and the coordinates stay in 0 to 65535.
TEST(NormalizedCoordinate, EveryPixelMapsBackToItself) {
  // With 65536 pixels there is exactly one coordinate for each pixel, the tightest case. The
  // origin of -1280 shows that the pixel is measured from the screen's left or top side, not from
  // 0.
  for (const std::int32_t size : {1, 2, 3, 7, 768, 1024, 1080, 1366, 1920, 2880, 7680, 65536}) {
    for (const std::int32_t origin : {0, -1280}) {
      // Misses are counted and checked once per side, so a wrong formula gives one failure instead
      // of thousands.
      std::int32_t wrong = 0;
      for (std::int32_t pixel = origin; pixel < origin + size; ++pixel) {
        // The product below can reach 65535 * 65536, which is beyond 32 bits, so the value is held
        // in 64.
        const std::int64_t value = NormalizedCoordinate(pixel, origin, size);
        if (value < 0 || value > 65535 || origin + value * size / 65536 != pixel) ++wrong;
      }
      EXPECT_EQ(wrong, 0) << "size " << size << " from " << origin;
    }
  }
}

class MouseLinesTest : public ::testing::Test {
 protected:
  ScriptHarness h_;
  // Refers into h_, which therefore has to be declared first.
  testing::FakeDesktop& desktop_ = h_.desktop;
};

// The point's share of the 0 to 65535 range over the fake's 1920 by 1080 screen, the smallest value in it:
// 100 * 65536 / 1920 = 3413.3 and 200 * 65536 / 1080 = 12136.3.
constexpr std::int32_t kAbsolute100 = 3414;
// Rounded up on purpose: 12136 * 1080 / 65536 is 199.995, which would drop to pixel 199, while
// 12137 gives 200.01 and lands on 200.
constexpr std::int32_t kAbsolute200 = 12137;

TEST_F(MouseLinesTest, ButtonLinesMoveThenSendOneRecordThatCarriesThePoint) {
  struct Case {
    std::string_view line;
    std::uint32_t flag;
  };
  const Case cases[] = {
      {"LMouse Down (100,200)", kMouseEventLeftDown},   {"LMouse Up (100,200)", kMouseEventLeftUp},
      {"RMouse Down (100,200)", kMouseEventRightDown},  {"RMouse Up (100,200)", kMouseEventRightUp},
      {"MMouse Down (100,200)", kMouseEventMiddleDown}, {"mmouse up (100,200)", kMouseEventMiddleUp},
  };
  constexpr std::uint32_t kAt = kMouseEventMove | kMouseEventAbsolute | kMouseEventVirtualDesk;
  for (const Case& c : cases) {
    desktop_.sent.clear();
    desktop_.mouseEvents.clear();
    desktop_.cursorMoves.clear();
    desktop_.cursor = {5, 5};
    h_.Play(c.line);
    EXPECT_EQ(desktop_.cursorMoves, (std::vector<ScreenPoint>{{100, 200}})) << c.line;
    ASSERT_EQ(desktop_.sent.size(), 1u) << c.line;
    InputRecord expected;
    expected.type = InputType::kMouse;
    expected.dx = kAbsolute100;
    expected.dy = kAbsolute200;
    expected.flags = c.flag | kAt;
    EXPECT_EQ(desktop_.sent[0], expected) << c.line;
    EXPECT_EQ(desktop_.mouseEvents, (std::vector<Seen>{{{100, 200}, c.flag | kAt, 0}})) << c.line;
  }
  EXPECT_FALSE(desktop_.keyDown[vk::kLeftButton] || desktop_.keyDown[vk::kRightButton] ||
               desktop_.keyDown[vk::kMiddleButton]);
}

TEST_F(MouseLinesTest, ButtonPointsLandOnTheirPixelOnEveryScreen) {
  struct Case {
    WindowRect screen;
    ScreenPoint line;
    ScreenPoint landed;
  };
  // Right and bottom are exclusive, so 1919 and 1079 are the last pixels of a 1920 by 1080 screen.
  // The screen that starts at -1280, -200 is 3200 by 1280 pixels in total, and its points are
  // scaled over that whole size.
  const Case cases[] = {
      {{0, 0, 1920, 1080}, {0, 0}, {0, 0}},
      {{0, 0, 1920, 1080}, {1919, 1079}, {1919, 1079}},
      {{0, 0, 1920, 1080}, {1919, 0}, {1919, 0}},
      {{0, 0, 1920, 1080}, {0, 1079}, {0, 1079}},
      {{0, 0, 1366, 768}, {1365, 767}, {1365, 767}},
      {{0, 0, 1366, 768}, {683, 1}, {683, 1}},
      // 1920 by 1080 at 150 %.
      {{0, 0, 2880, 1620}, {2879, 1619}, {2879, 1619}},
      {{0, 0, 2880, 1620}, {1439, 811}, {1439, 811}},
      // A second monitor left of and above the primary one.
      {{-1280, -200, 1920, 1080}, {-1280, -200}, {-1280, -200}},
      {{-1280, -200, 1920, 1080}, {1919, 1079}, {1919, 1079}},
      {{-1280, -200, 1920, 1080}, {-1, -1}, {-1, -1}},
      // Points off the screen press on its edge, where the system keeps the cursor.
      {{0, 0, 1920, 1080}, {2500, -40}, {1919, 0}},
      {{-1280, -200, 1920, 1080}, {-3000, 5000}, {-1280, 1079}},
  };
  for (const Case& c : cases) {
    // One harness plays all the cases, so a screen size remembered from an earlier case would show
    // as a wrong landing.
    desktop_.virtualScreen = c.screen;
    desktop_.mouseEvents.clear();
    const std::string line =
        "LMouse Down (" + std::to_string(c.line.x) + "," + std::to_string(c.line.y) + ")";
    h_.Play(line);
    ASSERT_EQ(desktop_.mouseEvents.size(), 1u) << line;
    EXPECT_EQ(desktop_.mouseEvents[0].at, c.landed) << line << " on " << c.screen.left << "," << c.screen.top
                                                    << " to " << c.screen.right << "," << c.screen.bottom;
  }
}

TEST_F(MouseLinesTest, AClickIsADownAndAnUpAtThePoint) {
  h_.Play("LMouse Down (100,200)\r\nLMouse Up (100,200)");
  // Each line moves the cursor itself, even when it already stands on the point, hence two equal
  // moves.
  EXPECT_EQ(desktop_.cursorMoves, (std::vector<ScreenPoint>{{100, 200}, {100, 200}}));
  constexpr std::uint32_t kAt = kMouseEventMove | kMouseEventAbsolute | kMouseEventVirtualDesk;
  EXPECT_EQ(desktop_.mouseEvents, (std::vector<Seen>{{{100, 200}, kMouseEventLeftDown | kAt, 0},
                                                     {{100, 200}, kMouseEventLeftUp | kAt, 0}}));
}

TEST_F(MouseLinesTest, WithoutAPositionButtonsActWhereTheCursorIsAndMovesDoNothing) {
  desktop_.cursor = {40, 50};
  // Four lines give two events: the button lines press and release, while the two position lines
  // without brackets are skipped without an error.
  h_.Play("LMouse Down\r\nMousePos\r\nMouClPos\r\nLMouse Up");
  EXPECT_TRUE(desktop_.cursorMoves.empty());
  ASSERT_EQ(desktop_.mouseEvents.size(), 2u);
  // Without the absolute flag, 0 by 0 means no movement. With it, the same zeros would send the
  // press to the top left corner of the screen.
  for (const InputRecord& record : desktop_.sent) {
    EXPECT_EQ(record.flags & kMouseEventAbsolute, 0u) << "a relative move of 0 by 0";
    EXPECT_EQ(record.dx, 0);
    EXPECT_EQ(record.dy, 0);
  }
  EXPECT_EQ(desktop_.mouseEvents[0].at, (ScreenPoint{40, 50}));
  EXPECT_EQ(desktop_.mouseEvents[1].at, (ScreenPoint{40, 50}));
}

TEST_F(MouseLinesTest, ClientFormsUseTheForegroundWindowWhereverItStands) {
  testing::FakeWindowSpec spec{.className = "Notepad", .text = "memo", .rect = {500, 300, 900, 700}};
  spec.clientOffset = {4, 23};
  h_.windows.foreground = h_.windows.Add(spec);
  h_.Play("LMouCl Down (10,10)\r\nLMouCl Up (10,10)\r\nMouClPos(0,0)\r\nRMouCl Down (-5,7)");
  // The client area starts at 500 + 4, 300 + 23, which is 504, 323. Adding (10,10) gives 514, 333,
  // and (-5,7) gives 499, 330: a client point may lie outside the client area and is not clamped
  // to it.
  EXPECT_EQ(desktop_.cursorMoves, (std::vector<ScreenPoint>{{514, 333}, {514, 333}, {504, 323}, {499, 330}}));
  std::vector<ScreenPoint> pressedAt;
  for (const Seen& seen : desktop_.mouseEvents) pressedAt.push_back(seen.at);
  // Three presses for four lines, as MouClPos moves the cursor without sending an event.
  EXPECT_EQ(pressedAt, (std::vector<ScreenPoint>{{514, 333}, {514, 333}, {499, 330}}));
  EXPECT_EQ(desktop_.mouseEvents.back().flags,
            kMouseEventRightDown | kMouseEventMove | kMouseEventAbsolute | kMouseEventVirtualDesk);
}

TEST_F(MouseLinesTest, WithoutAForegroundWindowTheClientPointIsTakenAsAScreenPoint) {
  h_.Play("LMouCl Down (10,10)");
  EXPECT_EQ(desktop_.cursorMoves, (std::vector<ScreenPoint>{{10, 10}}));
  ASSERT_EQ(desktop_.mouseEvents.size(), 1u);
  EXPECT_EQ(desktop_.mouseEvents[0].at, (ScreenPoint{10, 10}));
}

TEST_F(MouseLinesTest, BadCoordinatesEndThePassBeforeAnyEvent) {
  // 2.5e10 is a readable number but does not fit 32 bits, so it fails like the letters and the
  // empty coordinates do.
  for (std::string_view line :
       {"LMouse Down (x,1)", "MousePos(1,2.5e10)", "LMouCl Up (,)", "MouClPos(a,b)"}) {
    desktop_.mouseEvents.clear();
    EXPECT_TRUE(h_.FailsAsLine(line)) << line;
    EXPECT_TRUE(desktop_.mouseEvents.empty()) << line;
    // This log is not cleared between lines, so a move made by any earlier line would show here
    // too.
    EXPECT_TRUE(desktop_.cursorMoves.empty()) << line;
  }
}

TEST_F(MouseLinesTest, WheelSendsNotchesThenTheRemainder) {
  struct Case {
    std::string_view line;
    std::vector<std::int32_t> deltas;
  };
  // A turn is cut into notches of 120 and what is left over is sent last, even when that is 0: 240
  // gives 120, 120, 0. An amount below one notch is sent as the remainder alone. A zero or
  // unreadable amount sends nothing and is no error, and 1.5 is rounded to 2.
  const Case cases[] = {
      {"Wheel 240", {120, 120, 0}},
      {"Wheel -250", {-120, -120, -10}},
      {"Wheel 60", {60}},
      {"Wheel -120", {-120, 0}},
      {"Wheel  120", {120, 0}},
      {"Wheel 0", {}},
      {"Wheel x", {}},
      {"Wheel", {}},
      {"Wheel 1.5", {2}},
  };
  for (const Case& c : cases) {
    desktop_.mouseEvents.clear();
    h_.Play(c.line);
    std::vector<std::int32_t> deltas;
    for (const Seen& seen : desktop_.mouseEvents) {
      EXPECT_EQ(seen.flags, kMouseEventWheel) << c.line;
      deltas.push_back(seen.wheelDelta);
    }
    EXPECT_EQ(deltas, c.deltas) << c.line;
  }
}

TEST_F(MouseLinesTest, EachNotchLetsEventsThroughAndTakesAMillisecond) {
  // 360 makes three notches and a remainder of 0, so four events, each with its own millisecond
  // and pump.
  EXPECT_EQ(h_.Elapsed("Wheel 360"), 4u);
  EXPECT_EQ(desktop_.pumpCount, 4);
}

TEST_F(MouseLinesTest, WheelAmountsBeyond32BitsAreRunTimeErrors) {
  // Unlike "Wheel x", which is ignored, 1e10 is a number, and one out of range ends the script.
  EXPECT_TRUE(h_.FailsAsLine("Wheel 1e10"));
  EXPECT_TRUE(desktop_.mouseEvents.empty());
}

TEST_F(MouseLinesTest, AStopRequestEndsAHugeWheelTurn) {
  desktop_.At(50, [&] { h_.player.IsPlaying = false; });
  h_.Play("Wheel 2000000000\r\nKEY z");
  // The turn would take over 16 million notches. At one per millisecond, the stop at 50 ms allows
  // about 50 events, with a little slack.
  EXPECT_LE(desktop_.mouseEvents.size(), 52u);
  EXPECT_TRUE(desktop_.TypedText().empty());
}

}  // namespace
}  // namespace tapwright
