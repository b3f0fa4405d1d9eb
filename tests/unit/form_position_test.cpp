/*
 * Checks how a window's place is saved to the settings file and read back. Saving takes the state
 * from any window but the geometry only from a normal one, so a maximized or minimized exit keeps
 * the last normal place. Restoring puts defaults or limits in place of values that no window could
 * use. The tests compare the file's exact bytes as well as the restored position, and they count
 * writes to show that the keys go out together.
 */
#include "settings/form_position.h"

#include <gtest/gtest.h>

#include "settings/setting_keys.h"
#include "support/fake_desktop.h"

namespace tapwright {
namespace {

constexpr std::string_view kPath = "C:\\Tapwright\\setting.ini";

class FormPositionTest : public ::testing::Test {
 protected:
  testing::FakeDesktop desktop_;
  // Built from desktop_ and its codec, so it has to be declared after desktop_.
  SettingsFile settings_{desktop_, desktop_.codec, std::string(kPath)};
};

// Field by field, so that a failure names the field that differs.
void ExpectPosition(const FormPosition& actual, const FormPosition& expected) {
  EXPECT_EQ(actual.state, expected.state);
  EXPECT_EQ(actual.left, expected.left);
  EXPECT_EQ(actual.top, expected.top);
  EXPECT_EQ(actual.width, expected.width);
  EXPECT_EQ(actual.height, expected.height);
}

TEST_F(FormPositionTest, WithoutSettingsTheWindowOpensTopLeftAtItsDefaultSize) {
  ExpectPosition(RestoreFormPosition(settings_), {FormWindowState::kNormal, 0, 0, 7200, 6000});
}

TEST_F(FormPositionTest, ANormalWindowSavesItsStateThenXYHW) {
  SaveFormPosition(settings_, {FormWindowState::kNormal, 120, -45, 7000, 8000});
  // The file has the height before the width, while FormPosition has the width first: 7000 is W
  // and 8000 is H.
  EXPECT_EQ(desktop_.ReadFileBytes(kPath), "[Macro]\r\nWinState=0\r\nX=120\r\nY=-45\r\nH=8000\r\nW=7000\r\n");
  EXPECT_EQ(desktop_.writeCount, 1);
  ExpectPosition(RestoreFormPosition(settings_), {FormWindowState::kNormal, 120, -45, 7000, 8000});
}

TEST_F(FormPositionTest, AMaximizedExitKeepsTheLastNormalGeometry) {
  SaveFormPosition(settings_, {FormWindowState::kNormal, 100, 200, 7000, 8000});
  // Only WinState changes here. If the maximized size were saved too, a later return to normal
  // would have no smaller place to go to.
  SaveFormPosition(settings_, {FormWindowState::kMaximized, -60, -60, 30000, 20000});
  EXPECT_EQ(settings_.ReadInt(setting::kWinState, 0), 2);
  ExpectPosition(RestoreFormPosition(settings_), {FormWindowState::kMaximized, 100, 200, 7000, 8000});
}

TEST_F(FormPositionTest, AMinimizedExitOpensNormalAtTheLastNormalPlace) {
  SaveFormPosition(settings_, {FormWindowState::kNormal, 100, 200, 7000, 8000});
  SaveFormPosition(settings_, {FormWindowState::kMinimized, -32000, -32000, 2400, 400});
  EXPECT_EQ(settings_.ReadInt(setting::kWinState, 0), 1);
  // The state is stored as 1 but comes back as normal, so the program does not start out
  // minimized.
  ExpectPosition(RestoreFormPosition(settings_), {FormWindowState::kNormal, 100, 200, 7000, 8000});
}

TEST_F(FormPositionTest, ItsKeysGoInABatchWithTheOtherSettingsOfTheExit) {
  // Keys already in the file keep their line, which is why Top stays fourth although it enters the
  // batch first. New keys follow in batch order: H, W, Split. A flag that is on is written as -1.
  const std::pair<FormPosition, std::string> cases[] = {
      {{FormWindowState::kNormal, 120, -45, 7000, 8000},
       "[Macro]\r\nWinState=0\r\nX=120\r\nY=-45\r\nTop=-1\r\nH=8000\r\nW=7000\r\nSplit=1400\r\n"},
      {{FormWindowState::kMaximized, -60, -60, 30000, 20000},
       "[Macro]\r\nWinState=2\r\nX=1\r\nY=2\r\nTop=-1\r\nSplit=1400\r\n"},
      {{FormWindowState::kMinimized, -32000, -32000, 2400, 400},
       "[Macro]\r\nWinState=1\r\nX=1\r\nY=2\r\nTop=-1\r\nSplit=1400\r\n"},
  };
  for (const auto& [form, expected] : cases) {
    SCOPED_TRACE(static_cast<int>(form.state));
    // Each case starts from the same old file, so X=1 and Y=2 show whether the geometry was left
    // alone.
    desktop_.AddFile(std::string(kPath), "[Macro]\r\nWinState=0\r\nX=1\r\nY=2\r\nTop=0\r\n");
    desktop_.writeCount = 0;
    SettingsBatch batch;
    batch.SetFlag(setting::kTop, true);
    AddFormPosition(batch, form);
    batch.SetInt(setting::kSplit, 1400);
    EXPECT_TRUE(settings_.Write(batch).succeeded);
    EXPECT_EQ(desktop_.writeCount, 1);
    EXPECT_EQ(desktop_.ReadFileBytes(kPath), expected);
  }
}

TEST_F(FormPositionTest, SettingsEditedByHandStillOpenAUsableWindow) {
  // Leading digits count and the rest is ignored: "7top" gives 7 and "2abc" gives 2, while "left"
  // gives the default. Unknown states open as normal, and a width or height of zero or less falls
  // back to its default. Beyond the limit a value is cut to it, so 491506 becomes 491505 and
  // 491504 stays.
  const std::pair<std::string, FormPosition> cases[] = {
      {"WinState=7\r\nX=10\r\nY=20\r\nW=3000\r\nH=4000", {FormWindowState::kNormal, 10, 20, 3000, 4000}},
      {"WinState=-1\r\nX=10", {FormWindowState::kNormal, 10, 0, 7200, 6000}},
      {"WinState=max\r\nX=left\r\nY=7top\r\nW=wide", {FormWindowState::kNormal, 0, 7, 7200, 6000}},
      {"WinState=2abc", {FormWindowState::kMaximized, 0, 0, 7200, 6000}},
      {"W=0\r\nH=-100", {FormWindowState::kNormal, 0, 0, 7200, 6000}},
      {"Y=300", {FormWindowState::kNormal, 0, 300, 7200, 6000}},
      // Held where the system keeps windows, so that no sum of them overflows.
      {"X=2147483647\r\nY=-2147483648\r\nW=2147483647\r\nH=99999999999",
       {FormWindowState::kNormal, kFarthestWindowTwips, -kFarthestWindowTwips, kFarthestWindowTwips,
        kFarthestWindowTwips}},
      {"X=491506\r\nY=-491506\r\nW=491505\r\nH=491504",
       {FormWindowState::kNormal, 491505, -491505, 491505, 491504}},
  };
  for (const auto& [keys, expected] : cases) {
    SCOPED_TRACE(keys);
    // The same settings_ serves all cases, so each restore has to reflect the file as it is now.
    desktop_.AddFile(std::string(kPath), "[Macro]\r\n" + keys + "\r\n");
    ExpectPosition(RestoreFormPosition(settings_), expected);
  }
}

}  // namespace
}  // namespace tapwright
