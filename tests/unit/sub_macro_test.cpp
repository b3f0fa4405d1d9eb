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
  // The text must be one that code page 932 can hold, since the encoded result is dereferenced
  // directly.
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
  // sub.txt exists in both places, and the a from the working folder wins over b. Extra blanks and
  // capitals do not hide only.txt, and the missing file is passed over, so d still follows.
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
  // The getclip in the sub-macro sets the value that the caller's <Switch> tests. <Case go>
  // therefore matches in both rounds of the repeat, and b follows once.
  EXPECT_EQ(
      Run(ScriptText({"<r 2>", "MF value.txt", "<Switch>", "<Case go>", "a", "</Switch>", "</r>", "b"})),
      U"aab");
  EXPECT_EQ(h_.player.CurrentLine, 0) << "ran past the last line";
}

TEST_F(SubMacroTest, APathThatGivesNoScriptEndsTheCallersPass) {
  h_.desktop.AddFile("empty.txt", "");
  h_.desktop.AddUnreadableFile("locked.txt");
  h_.desktop.AddFolder("folder");
  // These paths exist but yield no script, which ends the pass; a name found nowhere does not.
  for (const std::string_view line : {"MF empty.txt", "MF locked.txt", "MF folder"}) {
    EXPECT_TRUE(h_.FailsAsLine(line)) << line;
  }
  EXPECT_FALSE(h_.FailsAsLine("MF missing.txt"));
}

TEST_F(SubMacroTest, AnErrorInsideFailsTheMfLineAndSaysWhereInTheSubMacro) {
  AddMacro("bad.txt", ScriptText({"a", "</r>", "b"}));
  // x and a are typed before the stray </r> fails, so neither b nor c follows. The failure's line
  // is the caller's and counts from 0, while the reason gives the sub-macro's line counting from
  // 1.
  EXPECT_EQ(Run(ScriptText({"x", "MF bad.txt", "c"})), U"xa");
  ASSERT_TRUE(h_.player.Failure);
  EXPECT_EQ(h_.player.Failure->line, 1);
  EXPECT_EQ(h_.player.CurrentLine, 1);
  EXPECT_TRUE(h_.player.Failure->reason.starts_with("サブマクロ「bad.txt」の 2 行目: "))
      << h_.player.Failure->reason;
}

TEST_F(SubMacroTest, APauseInsideResumesAtTheLineAfterTheMfLine) {
  AddMacro("pause.txt", ScriptText({"a", "<pause>", "b"}));
  const std::string script = ScriptText({"x", "MF pause.txt", "y"});
  EXPECT_EQ(Run(script), U"xa");
  EXPECT_EQ(h_.player.CurrentLine, 2);
  h_.player.IsPlaying = true;
  // Goes on from CurrentLine, which is 2, so only y is added to xa.
  h_.scriptPlayer.Interpreter().PlayScriptText(script);
  EXPECT_EQ(h_.desktop.TypedText(), U"xay") << "the rest of the sub-macro is not run";
}

TEST_F(SubMacroTest, AStopInsideEndsTheCallerToo) {
  AddMacro("wait.txt", ScriptText({"a", "5000", "b"}));
  // Fires while the 5000 wait is still running, so neither b nor c is typed.
  h_.desktop.At(1000, [this] { h_.player.IsPlaying = false; });
  EXPECT_EQ(Run(ScriptText({"MF wait.txt", "c"})), U"a");
}

TEST_F(SubMacroTest, AMacroThatCallsItselfEndsAtTheDepthLimit) {
  AddMacro("self.txt", ScriptText({"a", "MF self.txt", "b"}));
  const std::u32string typed = Run(ScriptText({"MF self.txt", "c"}));
  // Every level types a on the way in; the call past the limit fails, and with it the whole playback.
  EXPECT_EQ(typed, std::u32string(kSubMacroDepthLimit, U'a'));
  ASSERT_TRUE(h_.player.Failure);
  EXPECT_EQ(h_.player.Failure->line, 0);
  // The place is named once, not once per level: the cause follows directly after the first
  // prefix.
  EXPECT_TRUE(h_.player.Failure->reason.starts_with(
      "サブマクロ「self.txt」の 2 行目: サブマクロの呼び出しが深すぎます"))
      << h_.player.Failure->reason;
}

// Counts the reads of the file system below it.
class CountingFiles final : public FileSystem {
 public:
  explicit CountingFiles(FileSystem& files) : files_(files) {}
  PathKind GetPathKind(std::string_view path) override { return files_.GetPathKind(path); }
  bool IsReadOnly(std::string_view path) override { return files_.IsReadOnly(path); }
  std::optional<std::string> ReadFileBytes(std::string_view path) override {
    ++reads;
    return files_.ReadFileBytes(path);
  }
  WriteOutcome ReplaceFileBytes(std::string_view path, std::string_view bytes) override {
    return files_.ReplaceFileBytes(path, bytes);
  }
  WriteOutcome CreateFolder(std::string_view path) override { return files_.CreateFolder(path); }
  std::optional<std::vector<FolderEntry>> ListFolder(std::string_view folder) override {
    return files_.ListFolder(folder);
  }
  int reads = 0;

 private:
  // Not owned: the wrapped file system has to outlive this object.
  FileSystem& files_;
};

TEST(SubMacroCopies, NestedCallsOfOneFileShareOneCopyAndLaterCallsReadItAfresh) {
  testing::FakeDesktop desktop;
  CountingFiles files(desktop);
  Platform base = desktop.platform();
  Platform platform{base.clock,     base.events, base.input,     files,         base.codec,   base.windows,
                    base.clipboard, base.shell,  base.processes, base.html,     base.dialogs, base.hotkeys,
                    base.timers,    base.tray,   base.hooks,     base.registry, base.screen,  base.workers};
  // A long macro that calls itself: one copy of its text and lines, not one per level.
  std::string self = ScriptText({"a", "MF self.txt"});
  for (int i = 0; i < 2000; ++i) self += "\r\n' padding line " + std::to_string(i);
  desktop.AddFile("self.txt", self);
  PlayerState player;
  BlockState blocks;
  ScriptPlayer scriptPlayer(platform, player, blocks);
  scriptPlayer.PlayOnce(ScriptText({"MF self.txt", "MF self.txt"}));
  EXPECT_EQ(files.reads, 1) << "one read for the hundred nested calls";
  // The next playback, and so the next top-level call, sees the file as it is then.
  desktop.AddFile("self.txt", "b");
  scriptPlayer.PlayOnce("MF self.txt");
  EXPECT_EQ(files.reads, 2);
  EXPECT_EQ(desktop.TypedText(), std::u32string(kSubMacroDepthLimit, U'a') + U"b");
}

}  // namespace
}  // namespace tapwright
