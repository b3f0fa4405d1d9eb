#include "player/mouse_commands.h"

#include <gtest/gtest.h>

#include "player/script_error.h"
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
  for (std::string_view line : {"mousepos(x,1)", "mousepos(1,)", "mousepos(,1)", "mousepos(1,y)",
                                "mousepos(99999999999,0)", "mousepos(0,2147483648)", "mousepos,(1)"}) {
    EXPECT_THROW(ParseLinePosition(line), ScriptError) << line;
  }
}

class MouseLinesTest : public ::testing::Test {
 protected:
  ScriptHarness h_;
  testing::FakeDesktop& desktop_ = h_.desktop;
};

TEST_F(MouseLinesTest, ButtonLinesMoveThenSendOneRelativeRecord) {
  struct Case {
    std::string_view line;
    std::uint32_t flag;
  };
  const Case cases[] = {
      {"LMouse Down (100,200)", kMouseEventLeftDown},   {"LMouse Up (100,200)", kMouseEventLeftUp},
      {"RMouse Down (100,200)", kMouseEventRightDown},  {"RMouse Up (100,200)", kMouseEventRightUp},
      {"MMouse Down (100,200)", kMouseEventMiddleDown}, {"mmouse up (100,200)", kMouseEventMiddleUp},
  };
  for (const Case& c : cases) {
    desktop_.sent.clear();
    desktop_.mouseEvents.clear();
    desktop_.cursor = {5, 5};
    h_.Play(c.line);
    ASSERT_EQ(desktop_.sent.size(), 1u) << c.line;
    InputRecord expected;
    expected.type = InputType::kMouse;
    expected.flags = c.flag | kMouseEventMove;
    EXPECT_EQ(desktop_.sent[0], expected) << c.line;
    EXPECT_EQ(desktop_.mouseEvents, (std::vector<Seen>{{{100, 200}, c.flag | kMouseEventMove, 0}})) << c.line;
  }
  EXPECT_FALSE(desktop_.keyDown[1] || desktop_.keyDown[2] || desktop_.keyDown[4]);
}

TEST_F(MouseLinesTest, AClickIsADownAndAnUpAtThePoint) {
  h_.Play("LMouse Down (100,200)\r\nLMouse Up (100,200)");
  EXPECT_EQ(desktop_.cursorMoves, (std::vector<ScreenPoint>{{100, 200}, {100, 200}}));
  EXPECT_EQ(desktop_.mouseEvents, (std::vector<Seen>{{{100, 200}, kMouseEventLeftDown | kMouseEventMove, 0},
                                                     {{100, 200}, kMouseEventLeftUp | kMouseEventMove, 0}}));
}

TEST_F(MouseLinesTest, WithoutAPositionButtonsActWhereTheCursorIsAndMovesDoNothing) {
  desktop_.cursor = {40, 50};
  h_.Play("LMouse Down\r\nMousePos\r\nMouClPos\r\nLMouse Up");
  EXPECT_TRUE(desktop_.cursorMoves.empty());
  ASSERT_EQ(desktop_.mouseEvents.size(), 2u);
  EXPECT_EQ(desktop_.mouseEvents[0].at, (ScreenPoint{40, 50}));
  EXPECT_EQ(desktop_.mouseEvents[1].at, (ScreenPoint{40, 50}));
}

TEST_F(MouseLinesTest, ClientFormsUseTheForegroundWindowWhereverItStands) {
  testing::FakeWindowSpec spec{.className = "Notepad", .text = "memo", .rect = {500, 300, 900, 700}};
  spec.clientOffset = {4, 23};
  h_.windows.foreground = h_.windows.Add(spec);
  h_.Play("LMouCl Down (10,10)\r\nLMouCl Up (10,10)\r\nMouClPos(0,0)\r\nRMouCl Down (-5,7)");
  EXPECT_EQ(desktop_.cursorMoves, (std::vector<ScreenPoint>{{514, 333}, {514, 333}, {504, 323}, {499, 330}}));
  EXPECT_EQ(desktop_.mouseEvents.back().flags, kMouseEventRightDown | kMouseEventMove);
}

TEST_F(MouseLinesTest, WithoutAForegroundWindowTheClientPointIsTakenAsAScreenPoint) {
  h_.Play("LMouCl Down (10,10)");
  EXPECT_EQ(desktop_.cursorMoves, (std::vector<ScreenPoint>{{10, 10}}));
}

TEST_F(MouseLinesTest, BadCoordinatesEndThePassBeforeAnyEvent) {
  for (std::string_view line :
       {"LMouse Down (x,1)", "MousePos(1,2.5e10)", "LMouCl Up (,)", "MouClPos(a,b)"}) {
    desktop_.mouseEvents.clear();
    EXPECT_TRUE(h_.FailsAsLine(line)) << line;
    EXPECT_TRUE(desktop_.mouseEvents.empty()) << line;
    EXPECT_TRUE(desktop_.cursorMoves.empty()) << line;
  }
}

TEST_F(MouseLinesTest, WheelSendsNotchesThenTheRemainder) {
  struct Case {
    std::string_view line;
    std::vector<std::int32_t> deltas;
  };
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
  EXPECT_EQ(h_.Elapsed("Wheel 360"), 4u);
  EXPECT_EQ(desktop_.pumpCount, 4);
}

TEST_F(MouseLinesTest, WheelAmountsBeyond32BitsAreRunTimeErrors) {
  EXPECT_TRUE(h_.FailsAsLine("Wheel 1e10"));
  EXPECT_TRUE(desktop_.mouseEvents.empty());
}

TEST_F(MouseLinesTest, AStopRequestEndsAHugeWheelTurn) {
  desktop_.At(50, [&] { h_.player.IsPlaying = false; });
  h_.Play("Wheel 2000000000\r\nKEY z");
  EXPECT_LE(desktop_.mouseEvents.size(), 52u);
  EXPECT_TRUE(desktop_.TypedText().empty());
}

}  // namespace
}  // namespace tapwright
