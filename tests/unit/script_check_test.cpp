// The marks the editor gives a script's lines before it is played.
#include "player/script_check.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "script/key_names.h"
#include "support/script_harness.h"
#include "support/script_text.h"

namespace tapwright {
namespace {

using testing::ScriptHarness;
using testing::ScriptText;

// Ends in a backslash, so a file name can be appended directly.
constexpr std::string_view kMacroFolder = "C:\\Tapwright\\Macro\\";

// The check and the player work on the same fake desktop, so a file added once is seen by both and
// their answers can be compared line by line.
class ScriptCheckTest : public ::testing::Test {
 protected:
  void AddMacro(const std::string& name, std::string_view text) {
    // Macro files are stored in CP932. The result is dereferenced unchecked, so the text must hold
    // only characters that CP932 can encode.
    h_.desktop.AddFile(std::string(kMacroFolder) + name, *h_.desktop.codec.EncodeCp932(text));
  }
  std::vector<LineFinding> Check(std::string_view script) {
    // The context is made anew for each check, from the desktop as it is at that moment.
    return CheckScript(script, ScriptCheckContext::For(h_.desktop.platform()));
  }
  // The finding of line 1 of "'" and line, where the player runs it too.
  std::optional<LineFinding> CheckAsLine(std::string_view line) {
    // The comment line in front keeps the tested line from being the first of the script, where
    // loop has a meaning of its own. Findings count lines from 0, so the tested line is 1.
    const std::vector<LineFinding> findings = Check("'\r\n" + std::string(line));
    EXPECT_LE(findings.size(), 1u) << line;
    if (findings.empty()) return std::nullopt;
    EXPECT_EQ(findings[0].line, 1) << line;
    return findings[0];
  }
  // The player's reason when line stops it, each line played on fresh block state.
  std::optional<std::string> PlayerFailure(std::string_view line) {
    // Without fresh state, an earlier <r 3> or <Switch> would still be open, and a stray </r> or
    // </Switch> could close it instead of failing.
    h_.blocks = BlockState{};
    // No value means the player went on past the line, so comparing a finding's reason with this
    // result also fails when the player did not stop.
    if (!h_.FailsAsLine(line) || !h_.player.Failure) return std::nullopt;
    return h_.player.Failure->reason;
  }
  ScriptHarness h_;
};

TEST_F(ScriptCheckTest, ALineThatStopsThePlaybackIsRedWithThePlayersReason) {
  AddMacro("bad.txt", ScriptText({"KEY ok", "fx"}));
  AddMacro("outer.txt", ScriptText({"'", "'", "MF bad.txt"}));
  AddMacro("empty.txt", "");
  // Each of these has to stop the player as well as be marked, because the expected reason is
  // taken from a real playback. A line that is only marked belongs in the next test.
  const std::string_view lines[] = {
      "fx",
      "Format",
      "f99999",
      "numpadx",
      "99999999999",
      "rand 0",
      "rand 3000000000",
      "<r 3000000000>",
      "<r -2147483648>",
      "</r>",
      "</Switch>",
      "MousePos(a,1)",
      "MousePos(1, )",
      "LMouse Down (1,1e10)",
      "RMouCl Up (1,x)",
      "MouClPos)1,2(",
      "Wheel 1e12",
      "GT (12)",
      "GT (x,12)",
      "WaitWin x,Notepad",
      "WaitWin 100,",
      "WaitCtl -5,Notepad,Edit",
      "WaitPix 0,1,2,GGGGGG,0",
      "WaitPix 0,1,2,FFFFFF,0,9",
      "WaitPix 0,1,2,FFFFFF",
      "WaitPix 0,1e10,2,FFFFFF,0",
      "WaitImg 0,256,pic.png",
      "WaitImg 0,0,",
      "WaitImg 0,0,missing.png",
      "FindImg 0,c:\\pics\\missing.png",
      "FindImg x,pic.png",
      "MF bad.txt",
      "MF outer.txt",
      "MF empty.txt",
  };
  for (const std::string_view line : lines) {
    const std::optional<LineFinding> finding = CheckAsLine(line);
    // Stops the test here, since the finding is dereferenced right after.
    ASSERT_TRUE(finding.has_value()) << line;
    EXPECT_EQ(finding->verdict, LineVerdict::kFails) << line;
    EXPECT_EQ(finding->reason, PlayerFailure(line)) << line;
  }
  // The words themselves, once, so the player's wording is pinned here as well.
  EXPECT_EQ(CheckAsLine("MF bad.txt")->reason,
            "サブマクロ「bad.txt」の 2 行目: キー名が正しくありません: 「fx」");
  // Through two levels the reason still names only the innermost macro, and its line is counted
  // from 1, unlike the line of the finding.
  EXPECT_EQ(CheckAsLine("MF outer.txt")->reason,
            "サブマクロ「bad.txt」の 2 行目: キー名が正しくありません: 「fx」");
  // A relative picture name is reported as the full path that was tried.
  EXPECT_EQ(CheckAsLine("WaitImg 0,0,missing.png")->reason,
            "画像を読み込めません: C:\\Tapwright\\Macro\\missing.png（ファイルがありません）");
}

TEST_F(ScriptCheckTest, BlocksLeftOpenLabelsOutsideASwitchAndMissingSubMacrosAreRedThoughThePlayerGoesOn) {
  struct Case {
    std::string_view line;
    std::string_view reason;
  };
  // The reasons are written out because the player has none to compare with: it passes over each
  // of these lines, as the second expectation below confirms. Such a line is red because it does
  // nothing or leaves a block unfinished.
  const Case cases[] = {
      {"<r 3>", "<r> に対応する </r> がありません"},
      {"<Switch>", "<Switch> に対応する </Switch> がありません"},
      {"<Case 1>", "<Switch> の外にあるため、何もしません"},
      {"<Default>", "<Switch> の外にあるため、何もしません"},
      {"MF missing.txt", "サブマクロがありません: missing.txt"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CheckAsLine(c.line), (LineFinding{1, LineVerdict::kFails, std::string(c.reason)})) << c.line;
    EXPECT_EQ(PlayerFailure(c.line), std::nullopt) << c.line;
  }
}

TEST_F(ScriptCheckTest, WordsThatPressOnlyTheirFirstLetterAreYellow) {
  struct Case {
    std::string_view line;
    std::string_view letter;
  };
  // The letter is the first whole character, not the first byte, and is shown in upper case: 日本
  // gives 日, and "enter key" gives E. WaitWin and WaitCtl 100 count as words here, while "WaitWin
  // 100," in the red list is a command with a bad argument.
  const Case cases[] = {
      {"Entr", "E"},    {"Sleep 500", "S"}, {"Click", "C"}, {"Ctrl+S", "C"},       {"enter key", "E"},
      {"WaitWin", "W"}, {"日本", "日"},     {"!?", "!"},    {"Shift Down x", "S"}, {"WaitCtl 100", "W"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CheckAsLine(c.line),
              (LineFinding{1, LineVerdict::kDoubtful,
                           "先頭の文字「" + std::string(c.letter) + "」のキーだけを押します"}))
        << c.line;
  }
  // loop counts only on the first line; anywhere else it is a word like any other.
  EXPECT_EQ(Check(ScriptText({"loop 3", "loop 3"})),
            (std::vector<LineFinding>{{1, LineVerdict::kDoubtful, "先頭の文字「L」のキーだけを押します"}}));
  // A count that is no number is only doubtful. One that is a number but out of range, such as <r
  // 3000000000>, is red.
  EXPECT_EQ(CheckAsLine("<r x>"),
            (LineFinding{1, LineVerdict::kDoubtful, "回数が数ではないため、繰り返しになりません"}));
}

TEST_F(ScriptCheckTest, EveryKeyNameAndEveryCommandWrittenRightIsFine) {
  h_.desktop.AddFile("a.txt", "KEY a");
  h_.desktop.AddFolder("c:\\data");
  AddMacro("sub.txt", "KEY b");
  h_.desktop.AddFile("sub2.txt", "KEY c");
  // An empty file is no picture, yet the lines that name it below get no mark: the check asks
  // whether the file is there, not whether it can be decoded.
  h_.desktop.AddFile(std::string(kMacroFolder) + "pic.png", "");
  h_.desktop.AddFile("c:\\pics\\pic.png", "");
  std::vector<std::string> lines;
  // Taken from the key table itself, so a name added there is covered here without a change to the
  // test.
  for (const KeyName& key : NamedKeys()) lines.emplace_back(key.name);
  for (char digit = '0'; digit <= '9'; ++digit) lines.push_back(std::string("NumPad") + digit);
  for (int f = 1; f <= 24; ++f) lines.push_back("F" + std::to_string(f));
  for (const char* single : {"a", "Z", "1", "あ", "!"}) lines.emplace_back(single);
  // Several entries mark where checking stops. What follows KEY is text to type, so "Entr fx (1,"
  // passes. Commas after the window text in WaitWin belong to that text, whereas an extra field in
  // WaitPix is red. rand x and Wheel x pass although x is no number, and mf SUB2.TXT shows that
  // case does not matter for the command or the file.
  for (const char* command : {
           "W notepad",
           "W Notepad,memo",
           "lock",
           "unlock",
           "MF sub.txt",
           "mf SUB2.TXT",
           "500",
           "2147483647",
           "a.txt",
           "c:\\data",
           "http://example.com",
           "move 1,2,3,4",
           "rand 3",
           "rand x",
           "getclip",
           "getloop",
           "<pause>",
           "' a comment",
           "copy x",
           "@text",
           "BC 65552",
           "TS 1,x",
           "AD a,Notepad,Edit",
           "PW a,b,sleipnir",
           "IP a=1,0,sleipnir",
           "CC 1,2,sleipnir",
           "ST a,Notepad,Edit",
           "GT (1,2)",
           "GT Notepad,Edit",
           "GT 65552",
           "KEY Entr fx (1,",
           "MousePos(1,2)",
           "MouClPos (3,4)",
           "LMouse Down (1,2)",
           "LMouse Up",
           "RMouse Down (1,2)",
           "RMouse Up",
           "MMouse Down",
           "MMouse Up (5,6)",
           "Wheel -250",
           "Wheel x",
           "LMouCl Down (1,2)",
           "LMouCl Up",
           "RMouCl Down",
           "RMouCl Up (1,2)",
           "MMouCl Down",
           "MMouCl Up",
           "WaitWin 100,Notepad",
           "WaitWin 0,Notepad,memo, with commas",
           "WaitCtl 0,Notepad,Edit",
           "WaitPix 0,1,2,FFFFFF,0",
           "WaitPix 100, 1, 2, 00aaFF, 255",
           "WaitImg 0,0,pic.png",
           "WaitImg 10,5,c:\\pics\\pic.png",
           "FindImg 0,pic.png",
           "notepad.exe,c:\\memo.txt",
       }) {
    lines.emplace_back(command);
  }
  for (const std::string& line : lines) EXPECT_EQ(CheckAsLine(line), std::nullopt) << line;
  // Block lines need their partners, so they are checked together as one script instead of one by
  // one. loop comes first because it counts only there.
  EXPECT_EQ(Check(ScriptText({"loop 3", "<r 2>", "</r>", "<Switch>", "<Case 1>", "</Switch>", ""})),
            std::vector<LineFinding>{});
}

TEST_F(ScriptCheckTest, BlocksBalanceAcrossCasesAndNestingAndEveryBranchIsChecked) {
  const std::string script = ScriptText({
      "rand 2",     // 0
      "<Switch>",   // 1
      "<Case 1>",   // 2
      "<r 2>",      // 3
      "fx",         // 4: in a branch that may never run
      "</r>",       // 5
      "<Case 2>",   // 6
      "<Switch>",   // 7
      "<Default>",  // 8
      "Entr",       // 9
      "</Switch>",  // 10
      "</Switch>",  // 11
      "</r>",       // 12: closes nothing
      "<Case 3>",   // 13: outside any switch
      "<r 3>",      // 14: never closed
      "<r 1>",      // 15
      "<Switch>",   // 16: never closed
      "</r>",       // 17: closes 15
  });
  // Findings come in line order, though the unclosed blocks at 14 and 16 can only be known once
  // the end of the script is reached.
  EXPECT_EQ(Check(script), (std::vector<LineFinding>{
                               {4, LineVerdict::kFails, "キー名が正しくありません: 「fx」"},
                               {9, LineVerdict::kDoubtful, "先頭の文字「E」のキーだけを押します"},
                               {12, LineVerdict::kFails, "</r> に対応する <r> がありません"},
                               {13, LineVerdict::kFails, "<Switch> の外にあるため、何もしません"},
                               {14, LineVerdict::kFails, "<r> に対応する </r> がありません"},
                               {16, LineVerdict::kFails, "<Switch> に対応する </Switch> がありません"},
                           }));
}

TEST_F(ScriptCheckTest, ARepeatAcrossTheBranchesOfASwitchIsRedWhereverThePlayerStopsForIt) {
  struct Case {
    std::string_view clipboard;  // the switch value getclip gives
    std::string script;
    std::int32_t playerStops;
    std::vector<std::int32_t> red;
  };
  // The player stops at one line, depending on the clipboard, but the check does not know which
  // branch will run and marks each line that some value could stop at. The first two scripts
  // differ only in their label: one stops at 5 and the other at 4, and both are red at 4 and 5.
  const Case cases[] = {
      // The <r> in a branch not taken, the </r> after the block.
      {"1", ScriptText({"getclip", "<Switch>", "<Case 2>", "<r 2>", "</Switch>", "</r>"}), 5, {4, 5}},
      // The branch taken: the </r> goes back into the block, whose </Switch> then closes nothing.
      {"1", ScriptText({"getclip", "<Switch>", "<Default>", "<r 2>", "</Switch>", "</r>"}), 4, {4, 5}},
      {"2",
       ScriptText({"getclip", "<Switch>", "<Case 1>", "<r 2>", "<Case 2>", "</r>", "</Switch>"}),
       5,
       {5}},
      {"1", ScriptText({"getclip", "<Switch>", "<r 2>", "<Case 1>", "</r>", "</Switch>"}), 4, {4}},
      {"1",
       ScriptText({"getclip", "<Switch>", "<Case 1>", "<Switch>", "<Case 2>", "<r 2>", "</Switch>", "</r>",
                   "</Switch>"}),
       7,
       {6, 7}},
      // A switch inside a branch not taken still runs its own branches.
      {"2",
       ScriptText({"getclip", "<Switch>", "<Case 1>", "<r 2>", "<Switch>", "<Default>", "</r>", "</Switch>",
                   "</Switch>"}),
       6,
       {6}},
      // After an inner block the player runs the outer block's lines, though its <r> was skipped.
      {"1",
       ScriptText(
           {"getclip", "<Switch>", "<r 2>", "<Switch>", "<Default>", "</Switch>", "</r>", "</Switch>"}),
       6,
       {6}},
  };
  for (const Case& c : cases) {
    h_.desktop.clipboard.text = std::string(c.clipboard);
    // Each script stops partway, so blocks it left open must not reach the next one.
    h_.blocks = BlockState{};
    h_.Play(c.script);
    // The failure is dereferenced on the next line, so the test has to end here if the script ran
    // through.
    ASSERT_TRUE(h_.player.Failure) << c.script;
    EXPECT_EQ(h_.player.Failure->line, c.playerStops) << c.script;
    std::vector<LineFinding> expected;
    for (const std::int32_t line : c.red) {
      // The check gives one reason for all of these lines, so only the player's line is compared
      // above, not its wording.
      expected.push_back({line, LineVerdict::kFails, "<r> と </r> が <Switch> の分岐をまたいでいます"});
    }
    EXPECT_EQ(Check(c.script), expected) << c.script;
  }
  // A <r> outside every switch block stays open for the lines of any branch; one inside the branch, for the
  // branch's own lines.
  EXPECT_EQ(Check(ScriptText({"<r 2>", "<Switch>", "<Case 1>", "</r>", "</Switch>"})),
            std::vector<LineFinding>{});
  // Opened and closed within one branch, the repeat is skipped or run as a whole, so no switch
  // value can split it.
  EXPECT_EQ(Check(ScriptText({"<Switch>", "<Case 1>", "<r 2>", "KEY a", "</r>", "</Switch>"})),
            std::vector<LineFinding>{});
}

TEST_F(ScriptCheckTest, SubMacrosAreFoundAsThePlayerFindsThemAndCheckedOnce) {
  // The working directory first: its sub.txt is fine, the Macro folder's is not.
  h_.desktop.AddFile("sub.txt", "KEY a");
  AddMacro("sub.txt", "fx");
  // Calls itself, and loop.txt and pong.txt call each other. The check must end all the same, so
  // it cannot simply follow each call again.
  AddMacro("self.txt", ScriptText({"KEY a", "MF self.txt"}));
  AddMacro("loop.txt", ScriptText({"MF pong.txt"}));
  AddMacro("pong.txt", ScriptText({"MF loop.txt", "</r>"}));
  EXPECT_EQ(Check(ScriptText({"MF sub.txt", "MF self.txt", "MF loop.txt", "MF loop.txt"})),
            (std::vector<LineFinding>{
                {2, LineVerdict::kFails, "サブマクロ「pong.txt」の 2 行目: </r> に対応する <r> がありません"},
                {3, LineVerdict::kFails, "サブマクロ「pong.txt」の 2 行目: </r> に対応する <r> がありません"},
            }));
  // A folder is found under the name but cannot be read, so the reason differs from that for a
  // missing macro and gives the full path.
  h_.desktop.AddFolder(std::string(kMacroFolder) + "folder");
  const std::optional<LineFinding> folder = CheckAsLine("MF folder");
  ASSERT_TRUE(folder.has_value());
  EXPECT_EQ(folder->reason, "サブマクロを読み込めません: C:\\Tapwright\\Macro\\folder");
}

TEST_F(ScriptCheckTest, LinesAreThoseOfTheEditorAndThePlayer) {
  // Only CR LF ends a line; spaces around a line do not count, a lone LF belongs to its line.
  EXPECT_EQ(Check("  fx  \r\n\r\nEnter\nfx\r\nfx"),
            (std::vector<LineFinding>{{0, LineVerdict::kFails, "キー名が正しくありません: 「fx」"},
                                      {2, LineVerdict::kDoubtful, "先頭の文字「E」のキーだけを押します"},
                                      {3, LineVerdict::kFails, "キー名が正しくありません: 「fx」"}}));
  EXPECT_EQ(Check(""), std::vector<LineFinding>{});
}

}  // namespace
}  // namespace tapwright
