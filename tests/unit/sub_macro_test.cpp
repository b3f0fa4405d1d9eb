#include "player/sub_macro.h"

#include <gtest/gtest.h>

#include "support/script_harness.h"
#include "support/script_text.h"

namespace tapwright {
namespace {

using testing::ScriptHarness;
using testing::ScriptText;

constexpr std::string_view kMacroFolder = "C:\\Tapwright\\Macro\\";

class SubMacroTest : public ::testing::Test {
 protected:
  void AddMacro(const std::string& name, std::string_view text) {
    h_.desktop.AddFile(std::string(kMacroFolder) + name, *h_.desktop.codec.EncodeCp932(text));
  }
  std::u32string Run(std::string_view text) {
    h_.Play(text);
    return h_.desktop.TypedText();
  }
  ScriptHarness h_;
};

TEST_F(SubMacroTest, FindsTheFileFromTheWorkingFolderFirstThenTheMacroFolder) {
  AddMacro("sub.txt", "b");
  AddMacro("only.txt", "c");
  h_.desktop.AddFile("sub.txt", "a");
  EXPECT_EQ(Run(ScriptText({"MF sub.txt", "MF  ONLY.TXT ", "MF missing.txt", "d"})), U"acd");
  EXPECT_EQ(FindSubMacro(h_.desktop.platform(), "only.txt"), std::string(kMacroFolder) + "only.txt");
  EXPECT_EQ(FindSubMacro(h_.desktop.platform(), "missing.txt"), std::nullopt);
}

TEST_F(SubMacroTest, ReadsCodePage932AndMakesTabsSpaces) {
  AddMacro("jp.txt", "KEY 日本\t語");
  EXPECT_EQ(LoadSubMacro(h_.desktop.platform(), "jp.txt"), std::string("KEY 日本 語"));
}

TEST_F(SubMacroTest, SharesTheBlockStateAndRestoresTheCallersLine) {
  AddMacro("value.txt", ScriptText({"loop 9", "getclip"}));  // a first "loop" line of a sub-macro is skipped
  h_.desktop.clipboard.text = "go";
  EXPECT_EQ(Run(ScriptText({"<r 2>", "MF value.txt", "<Switch>", "<Case go>", "a", "</Switch>", "</r>", "b"})),
            U"aab");
  EXPECT_EQ(h_.player.CurrentLine, 0) << "ran past the last line";
}

TEST_F(SubMacroTest, APathThatGivesNoScriptEndsTheCallersPass) {
  h_.desktop.AddFile("empty.txt", "");
  h_.desktop.AddUnreadableFile("locked.txt");
  h_.desktop.AddFolder("folder");
  for (const std::string_view line : {"MF empty.txt", "MF locked.txt", "MF folder"}) {
    EXPECT_TRUE(h_.FailsAsLine(line)) << line;
  }
  EXPECT_FALSE(h_.FailsAsLine("MF missing.txt"));
}

TEST_F(SubMacroTest, AnErrorInsideEndsOnlyTheSubMacro) {
  AddMacro("bad.txt", ScriptText({"a", "</r>", "b"}));
  EXPECT_EQ(Run(ScriptText({"MF bad.txt", "c"})), U"ac");
}

TEST_F(SubMacroTest, APauseInsideResumesAtTheLineAfterTheMfLine) {
  AddMacro("pause.txt", ScriptText({"a", "<pause>", "b"}));
  const std::string script = ScriptText({"x", "MF pause.txt", "y"});
  EXPECT_EQ(Run(script), U"xa");
  EXPECT_EQ(h_.player.CurrentLine, 2);
  h_.player.IsPlaying = true;
  h_.scriptPlayer.Interpreter().PlayScriptText(script);
  EXPECT_EQ(h_.desktop.TypedText(), U"xay") << "the rest of the sub-macro is not run";
}

TEST_F(SubMacroTest, AStopInsideEndsTheCallerToo) {
  AddMacro("wait.txt", ScriptText({"a", "5000", "b"}));
  h_.desktop.At(1000, [this] { h_.player.IsPlaying = false; });
  EXPECT_EQ(Run(ScriptText({"MF wait.txt", "c"})), U"a");
}

TEST_F(SubMacroTest, AMacroThatCallsItselfEndsAtTheDepthLimit) {
  AddMacro("self.txt", ScriptText({"a", "MF self.txt", "b"}));
  const std::u32string typed = Run(ScriptText({"MF self.txt", "c"}));
  // Every level types a on the way in; the level past the limit fails at its MF line, and each caller goes
  // on after its own MF line.
  const std::size_t levels = kSubMacroDepthLimit;
  EXPECT_EQ(typed, std::u32string(levels, U'a') + std::u32string(levels - 1, U'b') + U"c");
}

}  // namespace
}  // namespace tapwright
