#include "library/macro_file_commands.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "library/dialog_filters.h"
#include "support/fake_desktop.h"

namespace tapwright {
namespace {

using testing::FakeDesktop;

// The main window around the editor, as the file commands see it: every call logged.
class FakeEditorView final : public MacroEditorView {
 public:
  std::string EditorText() override { return text; }
  void SetEditorText(std::string_view value) override {
    text = value;
    calls.push_back("set");
  }
  void InsertEditorText(std::string_view value) override {
    text += value;
    calls.push_back("insert " + std::string(value));
  }
  void FocusEditor() override { calls.push_back("focus"); }
  WindowHandle OwnerWindow() override { return 77; }
  bool ConfirmOkCancel(std::string_view question) override {
    questions.emplace_back(question);
    return answerOk;
  }
  void ShowWarning(std::string_view warning) override { warnings.emplace_back(warning); }
  void ShowNotice(std::string_view notice) override { notices.emplace_back(notice); }
  void RebuildMacroTree() override { calls.push_back("tree"); }
  void OnModalWindow(bool open) override {
    if (onModalWindow) onModalWindow(open);
  }

  std::string text;
  std::function<void(bool open)> onModalWindow;
  bool answerOk = true;
  std::vector<std::string> calls;
  std::vector<std::string> questions;
  std::vector<std::string> warnings;
  std::vector<std::string> notices;
};

class MacroFileCommandsTest : public ::testing::Test {
 protected:
  FakeDesktop desktop;
  SettingsFile settings{desktop, desktop.codec, "C:\\Tapwright\\setting.ini"};
  FakeEditorView view;
  std::string macroDir = "C:\\Tapwright\\Macro";
  MacroFileCommands commands{desktop.platform(), settings, view, macroDir};
};

TEST_F(MacroFileCommandsTest, SaveAsWritesTheTextAndMakesTheFileCurrent) {
  view.text = "KEY 朝";
  // The name comes back without an extension; SaveAs adds ".txt" to it.
  desktop.dialogs.saveAnswers.push_back(SaveDialogResult{"C:\\Tapwright\\Macro\\a", 1});
  commands.SaveAs();
  EXPECT_EQ(commands.CurrentFile(), "C:\\Tapwright\\Macro\\a.txt");
  // "KEY 朝" in code page 932 with the final line break.
  EXPECT_EQ(desktop.ReadFileBytes("C:\\Tapwright\\Macro\\a.txt"), "KEY \x92\xa9\r\n");
  ASSERT_EQ(desktop.dialogs.requests.size(), 1u);
  EXPECT_EQ(desktop.dialogs.requests[0].title, "名前を付けて保存");
  EXPECT_EQ(desktop.dialogs.requests[0].owner, 77u);
  EXPECT_EQ(desktop.dialogs.requests[0].initialFolder, macroDir);
  EXPECT_EQ(desktop.dialogs.requests[0].filter, SaveAsFilter(9));
  EXPECT_EQ(view.calls, (std::vector<std::string>{"tree"}));
}

TEST_F(MacroFileCommandsTest, SaveAsOffersMacroFilesFirstWhenTheyAreLinked) {
  // The dialog answers with 1 as in the test above, but with Linkage at 8 the name gets ".tpw"
  // instead of ".txt", so the extension follows the order of the filter.
  ASSERT_TRUE(settings.WriteInt("Linkage", 8).succeeded);
  desktop.dialogs.saveAnswers.push_back(SaveDialogResult{"C:\\m\\b", 1});
  commands.SaveAs();
  EXPECT_EQ(desktop.dialogs.requests[0].filter, SaveAsFilter(8));
  EXPECT_EQ(commands.CurrentFile(), "C:\\m\\b.tpw");
}

TEST_F(MacroFileCommandsTest, ACancelledSaveChangesNothingButTheTreeIsStillRebuilt) {
  commands.SetCurrentFile("C:\\old.txt");
  commands.SaveAs();
  EXPECT_EQ(commands.CurrentFile(), "C:\\old.txt");
  EXPECT_EQ(desktop.writeCount, 0);
  EXPECT_EQ(view.calls, (std::vector<std::string>{"tree"}));
}

TEST_F(MacroFileCommandsTest, AFailedSaveSaysWhereAndWhyAndKeepsEverything) {
  view.text = "KEY new";
  // The target has to exist already, so that the failed write can be shown to leave its old bytes
  // alone.
  desktop.AddFile("C:\\m\\keep.txt", "old bytes");
  desktop.FailWritesTo("C:\\m\\keep.txt", "アクセスが拒否されました。");
  commands.SetCurrentFile("C:\\m\\previous.txt");
  desktop.dialogs.saveAnswers.push_back(SaveDialogResult{"C:\\m\\keep.txt", 1});
  // Agrees to replace the existing file, so the save gets as far as the write that fails.
  desktop.dialogs.replaceAnswers.push_back(true);
  commands.SaveAs();
  EXPECT_EQ(commands.CurrentFile(), "C:\\m\\previous.txt");
  EXPECT_EQ(view.text, "KEY new");
  EXPECT_EQ(desktop.ReadFileBytes("C:\\m\\keep.txt"), "old bytes");
  ASSERT_EQ(view.warnings.size(), 1u);
  EXPECT_EQ(view.warnings[0],
            "マクロを保存できませんでした。\r\nC:\\m\\keep.txt\r\nアクセスが拒否されました。");
}

// The result tells whether there was a current file, not whether it was saved: after Cancel it is
// still true, with nothing written.
TEST_F(MacroFileCommandsTest, OverwriteSaveAsksFirstAndWritesOnlyOnOk) {
  EXPECT_FALSE(commands.OverwriteSave()) << "no current file: the caller presses Save instead";
  EXPECT_TRUE(view.questions.empty());

  commands.SetCurrentFile("C:\\m\\cur.txt");
  view.text = "first";
  view.answerOk = false;
  EXPECT_TRUE(commands.OverwriteSave());
  EXPECT_EQ(view.questions, (std::vector<std::string>{"上書き保存しますか？\r\nC:\\m\\cur.txt"}));
  EXPECT_EQ(desktop.writeCount, 0);

  view.answerOk = true;
  EXPECT_TRUE(commands.OverwriteSave());
  EXPECT_EQ(desktop.ReadFileBytes("C:\\m\\cur.txt"), "first\r\n");
  EXPECT_EQ(std::count(view.calls.begin(), view.calls.end(), "tree"), 0);
}

TEST_F(MacroFileCommandsTest, ClearEmptiesTheEditorAndForgetsTheFile) {
  view.text = "KEY a";
  commands.SetCurrentFile("C:\\m\\cur.txt");
  commands.Clear();
  EXPECT_EQ(view.text, "");
  EXPECT_EQ(commands.CurrentFile(), "");
  EXPECT_EQ(view.calls, (std::vector<std::string>{"set", "focus"}));
  // With no current file an overwrite does nothing, so the emptied editor cannot replace the old
  // file.
  EXPECT_FALSE(commands.OverwriteSave());
}

TEST_F(MacroFileCommandsTest, OpenLoadsEveryByteAndMakesTheFileCurrent) {
  // The lone LF and the CR LF have to come through unchanged, so loading may not tidy up line
  // breaks.
  desktop.AddFile("C:\\m\\in.tpw", "a\nb\r\n");
  desktop.dialogs.openAnswers.push_back("C:\\m\\in.tpw");
  commands.Open();
  EXPECT_EQ(view.text, "a\nb\r\n");
  EXPECT_EQ(commands.CurrentFile(), "C:\\m\\in.tpw");
  EXPECT_EQ(desktop.dialogs.requests[0].title, "ファイルを開く");
  EXPECT_EQ(desktop.dialogs.requests[0].filter, OpenFilter());

  view.text = "kept";
  commands.Open();  // cancelled
  EXPECT_EQ(view.text, "kept");
  EXPECT_EQ(commands.CurrentFile(), "C:\\m\\in.tpw");
}

// A drop brings files or a text. Each case starts with "ed:" in the editor, so a loaded file
// replaces it while a typed path or text follows it.
struct DropCase {
  std::string what;
  std::vector<std::string> files;
  std::optional<std::string> text;
  std::string editorAfter;
  std::string currentAfter;
};

TEST_F(MacroFileCommandsTest, DropsOpenMacroFilesAndTypeEverythingElse) {
  desktop.AddFile("C:\\d\\a.TXT", "from a");
  desktop.AddFile("C:\\d\\b.tpw", "from b");
  desktop.AddFile("C:\\d\\c.ini", "from c");
  // The name ends like a macro file, but this is a folder, so its path is typed instead of loaded.
  desktop.AddFolder("C:\\d\\folder.txt");
  const DropCase cases[] = {
      {"macro file, capital extension", {"C:\\d\\a.TXT"}, std::nullopt, "from a", "C:\\d\\a.TXT"},
      {"three files: only the first counts",
       {"C:\\d\\b.tpw", "C:\\d\\a.TXT", "C:\\d\\c.ini"},
       std::nullopt,
       "from b",
       "C:\\d\\b.tpw"},
      {"another type: its path is typed", {"C:\\d\\c.ini"}, std::nullopt, "ed:C:\\d\\c.ini", "C:\\cur.txt"},
      {"a folder named like a macro",
       {"C:\\d\\folder.txt"},
       std::nullopt,
       "ed:C:\\d\\folder.txt",
       "C:\\cur.txt"},
      {"text", {}, std::string("KEY 日本"), "ed:KEY 日本", "C:\\cur.txt"},
  };
  for (const DropCase& c : cases) {
    view.text = "ed:";
    commands.SetCurrentFile("C:\\cur.txt");
    commands.Drop(c.files, c.text);
    EXPECT_EQ(view.text, c.editorAfter) << c.what;
    EXPECT_EQ(commands.CurrentFile(), c.currentAfter) << c.what;
  }
  EXPECT_TRUE(view.warnings.empty());
}

// Opened through the dialog or dropped, a file that gives no macro text changes nothing but is named in a
// warning, so an overwrite save cannot put an empty text over it.
TEST_F(MacroFileCommandsTest, AFileThatGivesNoTextIsRefusedAndEverythingStays) {
  desktop.AddUnreadableFile("C:\\m\\locked.tpw");
  // The length is given because the bytes contain NULs, at which a plain C string would end. The
  // .txt name shows that the contents decide here, not the extension.
  desktop.AddFile("C:\\m\\picture.txt", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16));
  struct Case {
    std::string path;
    std::string warning;
  };
  const Case cases[] = {
      {"C:\\m\\locked.tpw", "マクロファイルを読み込めませんでした: C:\\m\\locked.tpw"},
      {"C:\\m\\picture.txt", "NUL 文字を含むため、マクロファイルとして読み込めません: C:\\m\\picture.txt"},
  };
  for (const Case& c : cases) {
    for (const bool dropped : {false, true}) {
      SCOPED_TRACE(c.path + (dropped ? " dropped" : " opened"));
      view.text = "KEY kept";
      view.warnings.clear();
      commands.SetCurrentFile("C:\\m\\cur.tpw");
      if (dropped) {
        commands.Drop({c.path}, std::nullopt);
      } else {
        desktop.dialogs.openAnswers.push_back(c.path);
        commands.Open();
      }
      EXPECT_EQ(view.text, "KEY kept");
      EXPECT_EQ(commands.CurrentFile(), "C:\\m\\cur.tpw");
      EXPECT_EQ(view.warnings, std::vector<std::string>{c.warning});
    }
  }
  EXPECT_EQ(desktop.writeCount, 0);
}

// Start-up, hotkeys and the command line play what they load: a file that gives no text leaves an empty
// editor rather than the text that was there before.
TEST_F(MacroFileCommandsTest, LoadingForPlayGivesTheStatusAndAnEmptyEditorWhenNothingWasRead) {
  desktop.AddFile("C:\\m\\a.tpw", "KEY a\r\n");
  desktop.AddUnreadableFile("C:\\m\\locked.tpw");
  // Four bytes, so that the NUL after KEY is part of the file.
  desktop.AddFile("C:\\m\\nul.tpw", std::string("KEY\0", 4));
  const std::tuple<const char*, MacroReadStatus, const char*> cases[] = {
      {"C:\\m\\a.tpw", MacroReadStatus::kRead, "KEY a\r\n"},
      {"C:\\m\\locked.tpw", MacroReadStatus::kUnreadable, ""},
      {"C:\\m\\nul.tpw", MacroReadStatus::kNotText, ""},
      {"C:\\m\\missing.tpw", MacroReadStatus::kUnreadable, ""},
  };
  // Unlike Open, LoadIntoEditor reports through its result alone: no warning is shown, and the
  // current file stays as it was even after a good read. A missing file counts as unreadable.
  for (const auto& [path, status, text] : cases) {
    view.text = "KEY before";
    commands.SetCurrentFile("C:\\m\\cur.tpw");
    EXPECT_EQ(commands.LoadIntoEditor(path), status) << path;
    EXPECT_EQ(view.text, text) << path;
    EXPECT_EQ(commands.CurrentFile(), "C:\\m\\cur.tpw") << path;
  }
  EXPECT_TRUE(view.warnings.empty());
}

TEST_F(MacroFileCommandsTest, ASaveThatHadToUseUtf8SaysWhichCharacterNeededIt) {
  const std::string cur = "C:\\m\\cur.tpw";
  view.text = "KEY a\r\nKEY b\r\nKEY 1\u00A0〜 2";
  desktop.dialogs.saveAnswers.push_back(SaveDialogResult{cur, 1});
  commands.SaveAs();
  EXPECT_EQ(view.notices,
            std::vector<std::string>{
                "Shift-JIS で保存できない文字「\u00A0」(3 行 6 桁) があるため、UTF-8 で保存しました。"});
  // The UTF-8 file starts with the byte order mark EF BB BF and still gets its final line break.
  EXPECT_EQ(desktop.ReadFileBytes(cur), "\xEF\xBB\xBF" + view.text + "\r\n");

  // The file is UTF-8 already: saving it again changes nothing the user needs to know.
  EXPECT_TRUE(commands.OverwriteSave());
  EXPECT_EQ(view.notices.size(), 1u);

  view.notices.clear();
  desktop.AddFile("C:\\m\\sjis.tpw", "KEY a\r\n");
  commands.SetCurrentFile("C:\\m\\sjis.tpw");
  view.text = "KEY a\r\nWait 10〜20";
  EXPECT_TRUE(commands.OverwriteSave());
  EXPECT_EQ(view.notices,
            std::vector<std::string>{
                "Shift-JIS で保存できない文字「〜」(2 行 8 桁) があるため、UTF-8 で保存しました。"});
}

TEST_F(MacroFileCommandsTest, ASaveInShiftJisSaysNothing) {
  // The ～ and － here are the full-width forms that code page 932 holds, unlike the 〜 in the test
  // above. The text already ends in CR LF, so no second break is added.
  view.text = "KEY あ～－\r\n";
  desktop.dialogs.saveAnswers.push_back(SaveDialogResult{"C:\\m\\plain.tpw", 1});
  commands.SaveAs();
  commands.OverwriteSave();
  EXPECT_EQ(desktop.ReadFileBytes("C:\\m\\plain.tpw"), "KEY \x82\xa0\x81\x60\x81\x7c\r\n");
  EXPECT_EQ(desktop.writeCount, 2);
  EXPECT_TRUE(view.notices.empty());
  EXPECT_TRUE(view.warnings.empty());
}

// The record the program saves by itself as it ends is written without a word: nobody may be there to read
// it.
TEST_F(MacroFileCommandsTest, WritingATextByItselfTellsNothingOfTheEncoding) {
  // WriteText returns true although the text went out as UTF-8: the change of encoding is no
  // failure.
  EXPECT_TRUE(commands.WriteText("C:\\m\\rec.tpw", "KEY 〜"));
  EXPECT_EQ(desktop.ReadFileBytes("C:\\m\\rec.tpw"), "\xEF\xBB\xBFKEY 〜\r\n");
  EXPECT_TRUE(view.notices.empty());
}

TEST_F(MacroFileCommandsTest, EachFileDialogIsAModalWindowForExactlyAsLongAsItShows) {
  struct Case {
    const char* name;
    std::function<void()> act;
    // Dialogs and questions the user is shown.
    int asked;
  };
  const Case cases[] = {
      {"save as, with the question whether to replace",
       [this] {
         desktop.AddFile("C:\\m\\old.txt", "x");
         desktop.dialogs.saveAnswers.push_back(SaveDialogResult{"C:\\m\\old", 1});
         desktop.dialogs.replaceAnswers.push_back(true);
         commands.SaveAs();
       },
       2},
      {"save as, cancelled", [this] { commands.SaveAs(); }, 1},
      {"open, of a file that gives no text",
       [this] {
         desktop.AddUnreadableFile("C:\\m\\locked.txt");
         desktop.dialogs.openAnswers.push_back("C:\\m\\locked.txt");
         commands.Open();
       },
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> seen;
    const auto asked = [this] {
      return std::to_string(desktop.dialogs.requests.size() + desktop.dialogs.replaceQuestions.size());
    };
    view.onModalWindow = [&](bool open) {
      seen.push_back((open ? "open after " : "closed after ") + asked() + ", " +
                     std::to_string(view.warnings.size()) + " warnings");
    };
    desktop.dialogs.requests.clear();
    desktop.dialogs.replaceQuestions.clear();
    view.warnings.clear();
    c.act();
    // The warning after a dialog is the main window's own message box, counted where it is shown.
    EXPECT_EQ(seen, (std::vector<std::string>{"open after 0, 0 warnings",
                                              "closed after " + std::to_string(c.asked) + ", 0 warnings"}));
  }
  EXPECT_EQ(view.warnings.size(), 1u) << "the file that gives no text is named";
}

}  // namespace
}  // namespace tapwright
