// Button lines played back to back, with no wait between them, each press and release where its own line
// says: Wine's late answers to earlier cursor moves must not drag a click back to the previous point.
#include <windows.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "fixture_window.h"
#include "input_watch.h"
#include "platform/win32/win32_platform.h"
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

}  // namespace
}  // namespace tapwright
