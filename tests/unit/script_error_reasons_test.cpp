// What a user is told about a line that cannot be carried out.
#include <gtest/gtest.h>

#include <string>

#include "support/script_harness.h"

namespace tapwright {
namespace {

using testing::ScriptHarness;

// The quoted part is what the interpreter was working with, not always what was typed: key names
// and whole mouse lines appear in lower case, and the wheel amount 1e12 comes back as 1e+12
// because it is printed again from the number.
TEST(ScriptErrorReasons, EachFailingLineSaysWhyWithWhatItCouldNotUse) {
  struct Case {
    std::string line;
    std::string reason;
  };
  const Case cases[] = {
      {"fx", "キー名が正しくありません: 「fx」"},
      {"Format", "キー名が正しくありません: 「format」"},
      {"f99999", "キー名が正しくありません: 「f99999」"},
      {"f32767", "キー名が正しくありません: 「f32767」"},
      {"numpadx", "キー名が正しくありません: 「numpadx」"},
      {"99999999999", "数値が範囲を超えています: 「99999999999」"},
      {"rand 0", "rand の上限に 0 は使えません"},
      {"rand 3000000000", "数値が範囲を超えています: 「3000000000」"},
      {"<r 3000000000>", "数値が範囲を超えています: 「3000000000」"},
      {"<r -2147483648>", "繰り返し回数が範囲を超えています: 「-2147483648」"},
      {"</r>", "</r> に対応する <r> がありません"},
      {"</Switch>", "</Switch> に対応する <Switch> がありません"},
      {"MousePos(a,1)", "数値ではありません: 「a」"},
      {"MousePos(1, )", "数値がありません"},
      {"LMouse Down (1,1e10)", "数値が範囲を超えています: 「1e10」"},
      {"MouClPos)1,2(", "座標の書き方が正しくありません: 「mouclpos)1,2(」"},
      {"Wheel 1e12", "数値が範囲を超えています: 「1e+12」"},
      {"GT (12)", "座標の書き方が正しくありません: 「(12)」"},
      {"GT (x,12)", "数値ではありません: 「x」"},
  };
  for (const Case& c : cases) {
    // A new harness for each line, so a failure left by the one before can't satisfy the checks.
    ScriptHarness h;
    ASSERT_TRUE(h.FailsAsLine(c.line)) << c.line;
    // Stops the test before the optional is read, which would be undefined if it were empty.
    ASSERT_TRUE(h.player.Failure.has_value()) << c.line;
    EXPECT_EQ(h.player.Failure->reason, c.reason) << c.line;
  }
}

// The folder has to exist, or the line would not be taken as a folder to open. The failure comes
// from the process start, which the fake is told to refuse, and the path is reported in lower
// case.
TEST(ScriptErrorReasons, AFolderWindowThatCannotStartNamesTheFolder) {
  ScriptHarness h;
  h.desktop.AddFolder("C:\\Data");
  h.desktop.processes.startResult = std::nullopt;
  ASSERT_TRUE(h.FailsAsLine("C:\\Data"));
  ASSERT_TRUE(h.player.Failure.has_value());
  EXPECT_EQ(h.player.Failure->reason, "フォルダを開けません: c:\\data");
}

}  // namespace
}  // namespace tapwright
