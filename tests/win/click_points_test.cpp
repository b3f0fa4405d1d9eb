// Button lines played back to back, with no wait between them, each press and release where its own line
// says: Wine's late answers to earlier cursor moves must not drag a click back to the previous point.
#include <windows.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "fixture_window.h"
#include "input_watch.h"
#include "platform/input_device.h"
#include "platform/win32/win32_platform.h"
#include "player/input_module.h"
#include "player/script_player.h"
#include "wait_until.h"

namespace tapwright {
namespace {

using testing::FixtureWindow;
using testing::MouseMessage;

// Free client points of the fixture at opposite ends of it.
constexpr POINT kFarLeft{15, 290};
constexpr POINT kFarRight{385, 215};
constexpr int kClicks = 10;

std::string PointText(POINT p) { return "(" + std::to_string(p.x) + "," + std::to_string(p.y) + ")"; }

class ClickPointsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { fixture_ = std::make_unique<FixtureWindow>(); }
  static void TearDownTestSuite() { fixture_.reset(); }

  void SetUp() override {
    ASSERT_TRUE(fixture_->ready()) << "the fixture window did not show";
    ASSERT_TRUE(fixture_->TakeForeground()) << "the fixture did not take the foreground and the cursor";
    fixture_->ClearMessages();
  }

  void Play(std::string_view script) {
    PlayerState state;
    BlockState blocks;
    ScriptPlayer(system_.platform(), state, blocks).PlayOnce(script);
  }

  inline static std::unique_ptr<FixtureWindow> fixture_;
  Win32Platform system_;
};

struct ClickForm {
  std::string keyword;  // "LMouse", "RMouCl", ...
  bool clientPoints;
  UINT downMessage;
  UINT upMessage;
};

TEST_F(ClickPointsTest, BackToBackClicksLandOnTheirOwnLinesPoints) {
  const ClickForm forms[] = {
      {"LMouse", false, WM_LBUTTONDOWN, WM_LBUTTONUP},
      {"RMouse", false, WM_RBUTTONDOWN, WM_RBUTTONUP},
      {"LMouCl", true, WM_LBUTTONDOWN, WM_LBUTTONUP},
      {"MMouCl", true, WM_MBUTTONDOWN, WM_MBUTTONUP},
  };
  for (const ClickForm& form : forms) {
    SCOPED_TRACE(form.keyword);
    ASSERT_TRUE(fixture_->TakeForeground());
    fixture_->ClearMessages();
    std::string script;
    std::vector<MouseMessage> expected;
    for (int i = 0; i < kClicks; ++i) {
      const POINT client = i % 2 == 0 ? kFarRight : kFarLeft;
      const std::string at = PointText(form.clientPoints ? client : FixtureWindow::ToScreen(client));
      script += form.keyword + " Down " + at + "\r\n" + form.keyword + " Up " + at + "\r\n";
      expected.push_back({form.downMessage, client.x, client.y, 0});
      expected.push_back({form.upMessage, client.x, client.y, 0});
    }
    Play(script);
    EXPECT_EQ(fixture_->WaitForMessages(expected.size()), expected) << script;
  }
}

// Where the program's own moves took the cursor, as the hook saw them.
std::vector<ScreenPoint> OwnMoves(testing::InputWatch& watch) {
  std::vector<ScreenPoint> moves;
  for (const testing::SeenMouse& seen : watch.Mouse()) {
    if (seen.event.action == MouseHookAction::kMove && IsOwnInput(seen.event.extraInfo)) {
      moves.push_back(seen.event.point);
    }
  }
  return moves;
}

std::string Coordinates(ScreenPoint p) { return std::to_string(p.x) + "," + std::to_string(p.y); }

// Offsets along one side of the screen: pixel by pixel near both ends, every fifth pixel between.
std::vector<std::int32_t> SideOffsets(std::int32_t size) {
  constexpr std::int32_t kEnd = 8;
  std::vector<std::int32_t> offsets;
  for (std::int32_t offset = 0; offset < size; ++offset) {
    if (offset < kEnd || offset >= size - kEnd || offset % 5 == 0) offsets.push_back(offset);
  }
  return offsets;
}

// The four edges of the screen with its corners, where an error of rounding would show first.
TEST_F(ClickPointsTest, AbsoluteMovesLandOnThePixelsOfTheScreensEdges) {
  InputDevice& device = system_.platform().input;
  const WindowRect screen = device.VirtualScreen();
  const int dpi = static_cast<int>(GetDpiForSystem());
  RecordProperty("screenDpi", dpi);
  RecordProperty("screenWidth", screen.right - screen.left);
  ASSERT_GT(screen.right - screen.left, 16);
  ASSERT_GT(screen.bottom - screen.top, 16);
  // No two points in a row are the same, so each is a move the system reports.
  std::vector<ScreenPoint> targets;
  for (std::int32_t x : SideOffsets(screen.right - screen.left)) {
    targets.push_back({screen.left + x, screen.top});
    targets.push_back({screen.left + x, screen.bottom - 1});
  }
  for (std::int32_t y : SideOffsets(screen.bottom - screen.top)) {
    targets.push_back({screen.left, screen.top + y});
    targets.push_back({screen.right - 1, screen.top + y});
  }
  testing::InputWatch watch(false, true);
  ASSERT_TRUE(watch.ready());
  {
    InputModule input(device);
    constexpr std::size_t kBatch = 64;
    for (std::size_t i = 0; i < targets.size(); ++i) {
      input.QueueMouseEventAt(targets[i], 0);
      if (i % kBatch == kBatch - 1) input.SendMouseQueue();
    }
    input.SendMouseQueue();
  }
  std::vector<ScreenPoint> landed;
  testing::WaitUntil(
      [&] {
        landed = OwnMoves(watch);
        return landed.size() >= targets.size();
      },
      10000);
  ASSERT_EQ(landed.size(), targets.size());
  std::size_t misses = 0;
  std::string firstMisses;
  for (std::size_t i = 0; i < targets.size(); ++i) {
    if (landed[i] == targets[i]) continue;
    if (++misses <= 10) firstMisses += " " + Coordinates(targets[i]) + " at " + Coordinates(landed[i]);
  }
  EXPECT_EQ(misses, 0u) << dpi << " dpi, screen " << screen.left << "," << screen.top << " to "
                        << screen.right << "," << screen.bottom << ", aimed at and landed:" << firstMisses;
  POINT cursor{};
  EXPECT_TRUE(GetCursorPos(&cursor) && cursor.x == targets.back().x && cursor.y == targets.back().y)
      << "the cursor is at " << cursor.x << "," << cursor.y;
}

}  // namespace
}  // namespace tapwright

int main(int argc, char** argv) {
  // The screen's own pixels, as the program sees them (its manifest makes it aware of each monitor's scale).
  SetProcessDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
