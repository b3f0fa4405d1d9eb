/*
 * Checks which command a script line is taken for, and with which argument, without running it.
 * ClassifyLine gets the trimmed line, its lower-cased copy, the line number, the block state and
 * the desktop, whose files and folders can decide the outcome. Since one line may fit several
 * commands, the order of the tests inside ClassifyLine is what these cases pin down. The table
 * covers lines outside a switch block; the tests after it cover branches not taken, key names,
 * lines with a comma and letter case.
 */
#include "player/script_line.h"

#include <gtest/gtest.h>

#include "script/key_names.h"
#include "support/fake_desktop.h"
#include "text/utf8_text.h"

namespace tapwright {
namespace {

using enum LineCommand;

// One row of the table: a line and what it must be classified as.
struct DispatchCase {
  std::string line;  // as written in the script, before trimming
  LineCommand command;
  std::string argument;
  // Counted from 0. The default is not the first line, so "loop 3" is a loop count only in the
  // rows that pass 0.
  std::int32_t lineNumber = 3;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// DispatchCase. It makes a failing row show its script line.
void PrintTo(const DispatchCase& c, std::ostream* os) { *os << '"' << c.line << '"'; }

class DispatchTest : public ::testing::TestWithParam<DispatchCase> {
 protected:
  // These names turn some rows into files and folders to open. Removing one would let the same
  // line fall through to a later test, and "loop" would then no longer be taken as a file.
  void SetUp() override {
    desktop_.AddFolder("c:\\macros");
    desktop_.AddFile("notes.txt", "x");
    desktop_.AddFile("loop", "a file named like a keyword");
    // What the one-character key names would open: the working directory, and the root ("/" too).
    desktop_.AddFolder(".");
    desktop_.AddFolder("\\");
  }
  testing::FakeDesktop desktop_;
  // Left in its initial state, with no switch open, so that no row of the table is skipped as part
  // of a branch.
  BlockState blocks_;
};

TEST_P(DispatchTest, LineReachesItsCommandWithItsArgument) {
  const DispatchCase& c = GetParam();
  // Trimming comes first and the lower-cased copy is made from the trimmed text, so a position in
  // one is the same position in the other. The table can therefore hold lines with outer blanks,
  // such as " <Switch> ".
  const std::string_view o = TrimSpaces(c.line);
  const std::string l = ToLowerText(o);
  const ScriptLine result = ClassifyLine(o, l, c.lineNumber, blocks_, desktop_);
  // The casts let a failed check print plain numbers.
  EXPECT_EQ(static_cast<int>(result.command), static_cast<int>(c.command));
  EXPECT_EQ(result.argument, c.argument);
}

// The expected arguments also fix which text they are cut from. Window, file, folder and mouse
// lines give lower-cased text ("W Notepad,Untitled" gives "notepad,untitled"), while typed text,
// web addresses, programs and the desktop waits keep their own case. Blanks differ too: "copy
// Hello World" keeps the blank after the keyword and "KEY Hello " is trimmed at both ends. Some
// keywords need no blank at all, so "mfoo" is a sub-macro named "oo" and "copying" copies "ing". A
// new row for a changed order belongs here.
INSTANTIATE_TEST_SUITE_P(
    Order, DispatchTest,
    ::testing::Values(
        DispatchCase{"", kBlank, ""}, DispatchCase{"     ", kBlank, ""},
        DispatchCase{" <Switch> ", kSwitchOpen, ""}, DispatchCase{"</SWITCH>", kSwitchClose, ""},
        DispatchCase{"<Case Yes>", kCaseLabel, "<Case Yes>"}, DispatchCase{"<Default>", kDefaultLabel, ""},
        DispatchCase{"W Notepad,Untitled", kActivateWindow, "notepad,untitled"},
        DispatchCase{"w    Edit  ", kActivateWindow, "edit"},
        // "w" without a blank is not the window command; it is the W key.
        DispatchCase{"w", kKeyName, "w"}, DispatchCase{"Lock", kLock, ""},
        DispatchCase{"UNLOCK", kUnlock, ""}, DispatchCase{"lockx", kKeyName, "lockx"},
        DispatchCase{"MF Sub.txt", kSubMacro, "sub.txt"}, DispatchCase{"mfoo", kSubMacro, "oo"},
        DispatchCase{"500", kWait, "500"}, DispatchCase{"-100", kWait, "-100"},
        DispatchCase{"10", kWait, "10"}, DispatchCase{"1.5e2", kWait, "1.5e2"},
        // One character is never a wait: the line 5 presses the 5 key.
        DispatchCase{"5", kKeyName, "5"}, DispatchCase{"C:\\Macros", kOpenFolder, "c:\\macros"},
        DispatchCase{"Notes.TXT", kOpenFile, "notes.txt"},
        // ".", "/" and backslash name the working directory and the root, yet stay key names.
        DispatchCase{".", kKeyName, "."}, DispatchCase{"\\", kKeyName, "\\"},
        DispatchCase{"/", kKeyName, "/"}, DispatchCase{"C:/Macros", kOpenFolder, "c:/macros"},
        DispatchCase{"HTTP://Example.com/A", kOpenUrl, "HTTP://Example.com/A"},
        DispatchCase{"Move 1,2,3,4", kMoveWindow, "1,2,3,4"}, DispatchCase{"rand 3", kRandom, " 3"},
        DispatchCase{"GetClip", kGetClip, ""}, DispatchCase{"getloop", kGetLoop, ""},
        DispatchCase{"<r 5>", kRepeatOpen, "<r 5>"}, DispatchCase{"</R>", kRepeatClose, ""},
        DispatchCase{"<Pause>", kPause, ""}, DispatchCase{"' a note", kComment, ""},
        DispatchCase{"'<r 3>", kComment, ""},
        // A lone "'" is the key of that name.
        DispatchCase{"'", kKeyName, "'"}, DispatchCase{"copy Hello World", kCopy, " Hello World"},
        DispatchCase{"copying", kCopy, "ing"}, DispatchCase{"@Text", kPaste, "Text"},
        DispatchCase{"@", kKeyName, "@"}, DispatchCase{"BC 1234", kButtonClick, "1234"},
        DispatchCase{"TS 99 Hi", kSetTextByHandle, "99 Hi"},
        DispatchCase{"AD Edit,More", kAppendText, "Edit,More"}, DispatchCase{"PW a/b", kFillLogin, "a/b"},
        DispatchCase{"IP x", kFillFields, "x"}, DispatchCase{"CC (1,2)", kBackgroundClick, "(1,2)"},
        DispatchCase{"ST Edit,Text", kSetText, "Edit,Text"},
        // Prefix tests take any line that begins with the keyword.
        DispatchCase{"stop", kSetText, "op"}, DispatchCase{"GT(10,20)", kGetText, "(10,20)"},
        DispatchCase{"KEY Hello ", kTypeText, "Hello"},
        DispatchCase{"MousePos(10,20)", kMousePos, "mousepos(10,20)"},
        DispatchCase{"MouClPos(1,2)", kMouClPos, "mouclpos(1,2)"},
        DispatchCase{"LMouse Down (120,45)", kLMouseDown, "lmouse down (120,45)"},
        DispatchCase{"LMouse Up", kLMouseUp, "lmouse up"},
        DispatchCase{"RMouse Down", kRMouseDown, "rmouse down"},
        DispatchCase{"RMouse Up", kRMouseUp, "rmouse up"},
        DispatchCase{"MMouse Down", kMMouseDown, "mmouse down"},
        DispatchCase{"MMouse Up", kMMouseUp, "mmouse up"}, DispatchCase{"Wheel -120", kWheel, "wheel -120"},
        DispatchCase{"LMouCl Down (1,1)", kLMouClDown, "lmoucl down (1,1)"},
        DispatchCase{"LMouCl Up", kLMouClUp, "lmoucl up"},
        DispatchCase{"RMouCl Down", kRMouClDown, "rmoucl down"},
        DispatchCase{"RMouCl Up", kRMouClUp, "rmoucl up"},
        DispatchCase{"MMouCl Down", kMMouClDown, "mmoucl down"},
        DispatchCase{"MMouCl Up", kMMouClUp, "mmoucl up"},
        // The desktop waits take a line with a comma, the rest of it in its own case, trimmed.
        DispatchCase{"WaitWin 5000,Notepad,Untitled - Notepad", kWaitWindow,
                     "5000,Notepad,Untitled - Notepad"},
        DispatchCase{"waitwin   0,メモ帳  ", kWaitWindow, "0,メモ帳"},
        DispatchCase{"WAITCTL 100,#32770+Find,Edit", kWaitControl, "100,#32770+Find,Edit"},
        DispatchCase{"WaitPix 0,10,20,FF00aa,3", kWaitPixel, "0,10,20,FF00aa,3"},
        DispatchCase{"WaitImg 10000,16,画像\\OK.png", kWaitPicture, "10000,16,画像\\OK.png"},
        DispatchCase{"FindImg 0,C:\\Pics\\Button.BMP", kFindPicture, "0,C:\\Pics\\Button.BMP"},
        DispatchCase{"waitimg,", kWaitPicture, ","},
        // Without a comma they stay key names, as every such line was.
        DispatchCase{"WaitWin Notepad", kKeyName, "waitwin notepad"},
        DispatchCase{"findimg", kKeyName, "findimg"},
        DispatchCase{"notepad.exe,C:\\Memo.txt", kRunProgram, "notepad.exe,C:\\Memo.txt"},
        DispatchCase{"notepad.exe,", kRunProgram, "notepad.exe,"},
        DispatchCase{"notepad.exe", kKeyName, "notepad.exe"}, DispatchCase{",", kKeyName, ","},
        DispatchCase{"loop 3", kLoopCount, "", 0}, DispatchCase{"LOOP 3", kLoopCount, "", 0},
        DispatchCase{"loop 3", kKeyName, "loop 3", 1},
        // A file named "loop" in the working directory is opened before the count test is reached.
        DispatchCase{"loop", kOpenFile, "loop", 0}, DispatchCase{"Shift Down", kKeyName, "shift down"},
        DispatchCase{"Enter", kKeyName, "enter"}, DispatchCase{"変換", kKeyName, "変換"},
        DispatchCase{"Hello", kKeyName, "hello"}));

// With a switch open, both the phase before a match and the phase after a finished case skip
// ordinary lines.
TEST(DispatchBlocks, BranchNotTakenSkipsEverythingButTheStructuralLines) {
  testing::FakeDesktop desktop;
  BlockState blocks;
  blocks.SwitchDepth = 1;
  for (SwitchPhase state : {SwitchPhase::kNoCaseMatched, SwitchPhase::kCaseOver}) {
    blocks.SwitchState = state;
    // Outside a switch these would be a wait, a repeat, a comment, typed text and a window line.
    // Here even the comment and the repeat come back as skipped.
    for (std::string_view line : {"500", "<r 3>", "' note", "KEY x", "w notepad"}) {
      EXPECT_EQ(ClassifyLine(line, line, 1, blocks, desktop).command, kSkippedBranch) << line;
    }
    // The structural lines must still get through, or a later case could not match and the switch
    // could not be closed.
    EXPECT_EQ(ClassifyLine("<switch>", "<switch>", 1, blocks, desktop).command, kSwitchOpen);
    EXPECT_EQ(ClassifyLine("</switch>", "</switch>", 1, blocks, desktop).command, kSwitchClose);
    EXPECT_EQ(ClassifyLine("<case 1>", "<case 1>", 1, blocks, desktop).command, kCaseLabel);
    EXPECT_EQ(ClassifyLine("<default>", "<default>", 1, blocks, desktop).command, kDefaultLabel);
    EXPECT_EQ(ClassifyLine("", "", 1, blocks, desktop).command, kBlank);
  }
  blocks.SwitchState = SwitchPhase::kRunningCase;
  EXPECT_EQ(ClassifyLine("500", "500", 1, blocks, desktop).command, kWait);
  // Any depth but 0 skips, below 0 too.
  blocks.SwitchDepth = -1;
  blocks.SwitchState = SwitchPhase::kNoCaseMatched;
  EXPECT_EQ(ClassifyLine("a", "a", 1, blocks, desktop).command, kSkippedBranch);
}

// The desktop waits take only lines that began a program before (they hold a comma); every key name, and
// every line an earlier test takes, keeps its meaning.
TEST(DispatchDesktopWaits, KeyNamesAndTheKeywordsAloneStayKeyNames) {
  // No files are added, so none of the lines below can be taken as something to open.
  testing::FakeDesktop desktop;
  BlockState blocks;
  std::vector<std::string> lines;
  // Reading the names from the key table means that a key added there is checked here too.
  for (const KeyName& key : NamedKeys()) lines.emplace_back(key.name);
  for (int i = 1; i <= 24; ++i) lines.push_back("f" + std::to_string(i));
  for (int i = 0; i <= 9; ++i) lines.push_back("numpad" + std::to_string(i));
  for (const char* line : {"a", "5", "あ", ",", "waitwin", "waitctl 100", "waitpix", "waitimg ok.png",
                           "findimg x", "waitwi,n", "find img,1"}) {
    lines.emplace_back(line);
  }
  for (const std::string& l : lines) {
    // The same text serves as original and as lower-cased line, which works because these lines
    // have no capitals to lose.
    const ScriptLine line = ClassifyLine(l, l, 1, blocks, desktop);
    // These two hold a comma but not a whole keyword: "waitwi" is one letter short and "find img"
    // has a blank inside. They fall through to the program test, where a comma is enough.
    if (l == "waitwi,n" || l == "find img,1") {
      EXPECT_EQ(line.command, kRunProgram) << l;
    } else {
      EXPECT_EQ(line.command, kKeyName) << l;
      EXPECT_EQ(line.argument, l);
    }
  }
}

TEST(DispatchDesktopWaits, EarlierTestsKeepTheLinesTheyTake) {
  testing::FakeDesktop desktop;
  // With a file of exactly this name present, "waitwin 1,a" opens the file, which shows that the
  // file test runs before the desktop waits.
  desktop.AddFile("waitwin 1,a", "a file with a command's name");
  BlockState blocks;
  // In the other rows a desktop wait stands inside the argument of a command that is recognised by
  // its beginning.
  const std::pair<std::string_view, LineCommand> cases[] = {
      {"waitwin 1,a", kOpenFile},  {"w waitwin 1,a", kActivateWindow}, {"mf waitimg 1,2,a", kSubMacro},
      {"' waitpix 1,2", kComment}, {"key waitctl 1,a", kTypeText},     {"@findimg 1,a", kPaste},
      {"copy waitimg 1,a", kCopy}, {"http://x/waitwin,1", kOpenUrl},
  };
  for (const auto& [l, command] : cases)
    EXPECT_EQ(ClassifyLine(l, l, 1, blocks, desktop).command, command) << l;
  // A branch that is not taken skips desktop waits like other commands. The block state here has
  // had no case matched yet.
  blocks.SwitchDepth = 1;
  EXPECT_EQ(ClassifyLine("waitwin 0,a", "waitwin 0,a", 1, blocks, desktop).command, kSkippedBranch);
}

TEST(DispatchArguments, OriginalCaseSurvivesNonAsciiLowerCasing) {
  testing::FakeDesktop desktop;
  BlockState blocks;
  // Full-width and accented capitals change when lower-cased; O and L must still line up.
  const std::string o = "KEY ＡÉ Text";
  // The keyword is found in the lower-cased line and the argument is cut from the original at the
  // same byte position. Ａ keeps its three bytes and É its two when lower-cased, so the argument
  // starts at byte 4 in both texts.
  const std::string l = ToLowerText(o);
  const ScriptLine line = ClassifyLine(o, l, 0, blocks, desktop);
  EXPECT_EQ(line.command, kTypeText);
  EXPECT_EQ(line.argument, "ＡÉ Text");
}

}  // namespace
}  // namespace tapwright
