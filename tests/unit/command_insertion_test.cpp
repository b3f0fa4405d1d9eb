#include "editing/command_insertion.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <string>
#include <vector>

#include "player/script_line.h"
#include "support/fake_desktop.h"
#include "text/utf8_text.h"

namespace tapwright {
namespace {

using testing::FakeFileDialogs;

// The editor as a text with a selection counted in characters, the input box and the question answered from
// the test's script.
class FakeCommandEditor final : public CommandInsertionPort {
 public:
  bool EditorLocked() override { return locked; }
  std::string EditorText() override { return EncodeUtf8(text_); }
  void ReplaceEditorText(std::string_view text) override {
    text_ = DecodeUtf8(text);
    start_ = length_ = 0;
    ++undoSteps;
  }
  void ReplaceRange(const TextEdit& edit) override {
    const std::u32string inserted = DecodeUtf8(edit.text);
    text_.replace(static_cast<std::size_t>(edit.start), static_cast<std::size_t>(edit.length), inserted);
    start_ = static_cast<std::size_t>(edit.start) + inserted.size();
    length_ = 0;
    ++undoSteps;
  }
  std::int32_t SelStart() override { return static_cast<std::int32_t>(start_); }
  std::int32_t SelLength() override { return static_cast<std::int32_t>(length_); }
  std::optional<std::string> InputBox(std::string_view title, std::string_view prompt) override {
    inputBoxes.push_back(std::string(title) + "|" + std::string(prompt));
    if (inputAnswers.empty()) return std::nullopt;
    auto answer = inputAnswers.front();
    inputAnswers.pop_front();
    return answer;
  }
  bool ConfirmOkCancel(std::string_view text) override {
    questions.emplace_back(text);
    return confirmAnswer;
  }
  WindowHandle DialogOwner() override { return 77; }

  // Text with the selection marked: "[" and "]" around it, or "|" at the caret.
  void Set(std::string_view marked) {
    // The string must hold a bracket pair or a bar, since the search results are used unchecked.
    // For "a\r\n[b\r\nc\r\n]d" the brackets sit at 3 and 10, so the selection starts at 3 and is
    // 10 - 3 - 1 = 6 characters long. Setting the text does not count as an undo step.
    const std::u32string all = DecodeUtf8(marked);
    const auto open = all.find(U'[');
    if (open != std::u32string::npos) {
      const auto close = all.find(U']');
      text_ = all.substr(0, open) + all.substr(open + 1, close - open - 1) + all.substr(close + 1);
      start_ = open;
      length_ = close - open - 1;
    } else {
      const auto caret = all.find(U'|');
      text_ = all.substr(0, caret) + all.substr(caret + 1);
      start_ = caret;
      length_ = 0;
    }
  }
  std::string Marked() const {
    std::u32string all = text_;
    if (length_ == 0) {
      all.insert(start_, U"|");
    } else {
      // The closing mark goes in first; inserting the opening one first would shift the end of the
      // selection by one.
      all.insert(start_ + length_, U"]");
      all.insert(start_, U"[");
    }
    return EncodeUtf8(all);
  }

  bool locked = false;
  bool confirmAnswer = true;
  std::deque<std::optional<std::string>> inputAnswers;
  std::vector<std::string> inputBoxes;
  std::vector<std::string> questions;
  int undoSteps = 0;

 private:
  // Held as code points so that start_ and length_ count characters: a kanji is one position here
  // but three bytes in UTF-8.
  std::u32string text_;
  std::size_t start_ = 0;
  std::size_t length_ = 0;
};

class CommandInsertionTest : public ::testing::Test {
 protected:
  // Each click expects the item to be known. A failed assertion leaves just this helper, so the
  // test itself runs on.
  void Click(CommandGroup group, std::int32_t index) { ASSERT_TRUE(insertion_.OnItem({group, index})); }
  void Click(FlowItem item) { Click(CommandGroup::kFlow, static_cast<std::int32_t>(item)); }

  testing::FakeDesktop desktop_;
  FakeFileDialogs& dialogs_ = desktop_.dialogs;
  testing::FakeProcesses& processes_ = desktop_.processes;
  FakeCommandEditor editor_;
  // Built from the editor, the dialogs and the processes, so it has to stay declared after them.
  CommandInsertion insertion_{editor_, dialogs_, processes_};
};

TEST_F(CommandInsertionTest, CaptionItemsInsertLinesOfTheirOwnOneUndoStepEach) {
  struct Case {
    CommandGroup group;
    std::int32_t index;
    std::string_view before;
    std::string_view after;
  };
  const Case cases[] = {
      // A key item never runs into the line of the caret: it goes after it.
      {CommandGroup::kKey, 8, "KEY abc|", "KEY abc\r\nEnter\r\n|"},
      {CommandGroup::kKey, 8, "ab|cd\r\nx", "abcd\r\nEnter|\r\nx"},
      {CommandGroup::kModifier, 15, "x\r\n|", "x\r\n↑\r\n|"},
      {CommandGroup::kKey, 53, "[選択]後", "半角/全角\r\n|後"},
      // A mouse item leaves its line open for the coordinates.
      {CommandGroup::kMouse, 13, "あ|い", "あい\r\nMousePos|"},
      {CommandGroup::kMouse, 0, "|", "LMouse Down|"},
  };
  for (const Case& c : cases) {
    editor_.Set(c.before);
    editor_.undoSteps = 0;
    Click(c.group, c.index);
    EXPECT_EQ(editor_.Marked(), c.after) << c.before;
    EXPECT_EQ(editor_.undoSteps, 1) << c.before;
  }
}

TEST_F(CommandInsertionTest, SwitchAndDefaultInsertTheirLines) {
  editor_.Set("a\r\n|b");
  Click(FlowItem::kSwitch);
  EXPECT_EQ(editor_.Marked(), "a\r\nb\r\n<Switch>\r\n  <Case >\r\n</Switch>\r\n|");
  editor_.Set("a\r\n|\r\nb");
  Click(FlowItem::kSwitch);
  EXPECT_EQ(editor_.Marked(), "a\r\n<Switch>\r\n  <Case >\r\n</Switch>|\r\nb");
  editor_.Set("[x]");
  Click(FlowItem::kDefault);
  EXPECT_EQ(editor_.Marked(), "<Default>|");
}

TEST_F(CommandInsertionTest, RepeatWrapsTheSelectedLinesOrInsertsAnEmptyBlockInOneUndoStep) {
  struct Case {
    std::string_view answer;
    std::string_view before;
    std::string_view after;
  };
  const Case cases[] = {
      // Whole lines with their line breaks, as the gutter selects them.
      {"3", "a\r\n[b\r\nc\r\n]d", "a\r\n<r 3>\r\nb\r\nc\r\n</r>|\r\nd"},
      {"3", "a\r\n|\r\nd", "a\r\n<r 3>\r\n</r>|\r\nd"},
      {"3", "a\r\n|d", "a\r\nd\r\n<r 3>\r\n</r>\r\n|"},
      // A selection not ending in a line break still gets the closing line on a line of its own.
      {"2", "[b\r\nc]\r\nd", "<r 2>\r\nb\r\nc\r\n</r>|\r\nd"},
      // Full-width digits are read as digits; positions count characters, not bytes.
      {"５", "前\r\n[漢字\r\n]後", "前\r\n<r 5>\r\n漢字\r\n</r>|\r\n後"},
      {"１０", "|", "<r 10>\r\n</r>\r\n|"},
      {" 4 ", "|", "<r 4>\r\n</r>\r\n|"},
      {"1.5", "|", "<r 1.5>\r\n</r>\r\n|"},
  };
  for (const Case& c : cases) {
    editor_.Set(c.before);
    editor_.undoSteps = 0;
    editor_.inputAnswers = {std::string(c.answer)};
    Click(FlowItem::kRepeat);
    EXPECT_EQ(editor_.Marked(), c.after) << c.answer << " " << c.before;
    EXPECT_EQ(editor_.undoSteps, 1) << c.answer << " " << c.before;
  }
  EXPECT_EQ(editor_.inputBoxes.back(), "部分ループ|ループ回数を入力してください");
}

TEST_F(CommandInsertionTest, RepeatInsertsNothingForACancelAnEmptyAnswerOrNoNumber) {
  // The third answer is a full-width space, which counts as empty. An answer must be a number as a
  // whole, so "5回" and "５ｘ" are refused rather than read as 5.
  const std::optional<std::string> answers[] = {std::nullopt, "", "　", "abc", "5回", "--1", "５ｘ"};
  for (const auto& answer : answers) {
    // The selection is set anew for each answer, and its surviving with the undo count at 0 shows
    // the editor was not touched, not merely given back the same text.
    editor_.Set("a\r\n[b\r\n]c");
    editor_.inputAnswers = {answer};
    Click(FlowItem::kRepeat);
    EXPECT_EQ(editor_.Marked(), "a\r\n[b\r\n]c") << answer.value_or("(cancel)");
  }
  EXPECT_EQ(editor_.undoSteps, 0);
}

TEST_F(CommandInsertionTest, RemovingWaitLinesKeepsEverythingElseAfterTheQuestion) {
  struct Case {
    std::string_view before;
    std::string_view after;
  };
  // The text is split at line breaks, pieces that are numbers of more than one character are
  // dropped, and each piece kept is written with a break behind it. From the six pieces of the
  // first case a, 5 and x1 remain, so the result gains a final break. Signs, fractions and
  // exponents count as numbers: "1e3", "+.5" and "-0.5E-2" go, but "." and "12ms" stay.
  const Case cases[] = {
      {"a\r\n100\r\n 250 \r\n5\r\n-20\r\nx1", "a\r\n5\r\nx1\r\n"},
      // The empty piece after a final line break stays, as one more empty line.
      {"a\r\n100\r\n", "a\r\n\r\n"},
      // A single digit is no wait; a trimmed number keeps its spaces when it stays.
      {"1e3\r\n+.5\r\n.\r\n  7  \r\n12ms\r\n-0.5E-2", ".\r\n  7  \r\n12ms\r\n"},
      {"", "\r\n"},
  };
  for (const Case& c : cases) {
    // The bar is only the caret mark that Set needs and does not become part of the text.
    editor_.Set(std::string(c.before) + "|");
    Click(CommandGroup::kCommand, kRemoveWaitsItem);
    EXPECT_EQ(editor_.EditorText(), c.after) << c.before;
  }
  EXPECT_EQ(editor_.questions.back(), "待ち時間の行を削除します。\r\nよろしいですか？");
  // One step for each of the four cases, so removing several lines is undone at once, and even the
  // empty text is written back.
  EXPECT_EQ(editor_.undoSteps, 4);

  // Declining leaves the wait line where it was.
  editor_.confirmAnswer = false;
  editor_.Set("a\r\n100|");
  Click(CommandGroup::kCommand, kRemoveWaitsItem);
  EXPECT_EQ(editor_.EditorText(), "a\r\n100");
}

TEST_F(CommandInsertionTest, DialogItemsAskWithTheirTitlesAndInsertTheChosenPath) {
  processes_.programFolder = "D:\\ツール\\Tapwright";
  dialogs_.openAnswers = {"C:\\data\\表.xls", "D:\\ツール\\Tapwright\\Macro\\ログイン.tpw"};
  dialogs_.folderAnswers = {"C:\\作業"};
  editor_.Set("|end\r\nnext");
  Click(FlowItem::kOpenFile);
  Click(FlowItem::kOpenFolder);
  Click(FlowItem::kRunMacro);
  // Each after the line the one before left the caret on: in the order they were chosen.
  EXPECT_EQ(editor_.Marked(),
            "end\r\nC:\\data\\表.xls\r\nC:\\作業\r\nMF D:\\ツール\\Tapwright\\Macro\\ログイン.tpw|\r\nnext");
  using Kind = FakeFileDialogs::Kind;
  const std::vector<FakeFileDialogs::Request> expected = {
      {Kind::kOpen, 77, "ファイルを開く", {{"すべてのファイル(*.*)", "*.*"}}, 1, ""},
      {Kind::kFolder, 77, "フォルダの参照", {}, 0, ""},
      {Kind::kOpen,
       77,
       "マクロファイルを開く",
       {{"ﾏｸﾛﾌｧｲﾙ(*.txt;*.tpw)", "*.txt;*.tpw"}},
       1,
       "D:\\ツール\\Tapwright\\Macro"},
  };
  EXPECT_EQ(dialogs_.requests, expected);
}

TEST_F(CommandInsertionTest, CancelledDialogsInsertNothing) {
  // No answers are queued, so each dialog comes back cancelled. The three requests show that the
  // dialogs did open, and the selection has to survive them.
  editor_.Set("[keep]");
  for (const FlowItem item : {FlowItem::kOpenFile, FlowItem::kOpenFolder, FlowItem::kRunMacro}) Click(item);
  EXPECT_EQ(dialogs_.requests.size(), 3u);
  EXPECT_EQ(editor_.Marked(), "[keep]");
  EXPECT_EQ(editor_.undoSteps, 0);
}

TEST_F(CommandInsertionTest, CommandItemsOpenTheCaptureToolInTheirMode) {
  std::vector<CaptureMode> opened;
  insertion_.onCapture = [&](CaptureMode mode) { opened.push_back(mode); };
  for (const std::int32_t index : {0, 1, 2, 3, 4, 6, 7, 8, 9}) Click(CommandGroup::kCommand, index);
  EXPECT_EQ(opened, (std::vector<CaptureMode>{
                        CaptureMode::kActivateWindow, CaptureMode::kGetText, CaptureMode::kSetText,
                        CaptureMode::kAddText, CaptureMode::kPushButton, CaptureMode::kBackgroundClick,
                        CaptureMode::kFillForm, CaptureMode::kWaitPicture, CaptureMode::kWaitColour}));
}

TEST_F(CommandInsertionTest, ScreenWaitItemsInsertTheirTemplatesOnLinesOfTheirOwn) {
  std::vector<CaptureMode> opened;
  insertion_.onCapture = [&](CaptureMode mode) { opened.push_back(mode); };
  // Before a line break they give up their own.
  const std::pair<std::int32_t, std::string_view> cases[] = {
      {kWaitWindowItem, "a\r\nWaitWin 10000,クラス名,タイトル|\r\nb"},
      {kWaitControlItem, "a\r\nWaitCtl 10000,ウィンドウのクラス名,コントロールのクラス名|\r\nb"},
      {kWaitPixelItem, "a\r\nWaitPix 10000,X座標,Y座標,RRGGBB,0|\r\nb"},
      {kWaitPictureItem, "a\r\nWaitImg 10000,16,画像\\ファイル名.png|\r\nb"},
      {kFindPictureItem,
       "a\r\nFindImg 16,画像\\ファイル名.png\r\n<Switch>\r\n  <Case 1>\r\n  <Case 0>\r\n</Switch>|\r\nb"},
  };
  for (const auto& [index, after] : cases) {
    editor_.Set("a|\r\nb");
    editor_.undoSteps = 0;
    Click(CommandGroup::kCommand, index);
    EXPECT_EQ(editor_.Marked(), after) << index;
    EXPECT_EQ(editor_.undoSteps, 1) << index;
  }
  EXPECT_TRUE(opened.empty());
}

// Each template's first line is taken by the player as the command it stands for, so filling in its words is
// all the user has to do.
TEST_F(CommandInsertionTest, ThePlayerTakesEachTemplateAsItsCommand) {
  using enum LineCommand;
  const std::pair<std::int32_t, LineCommand> commands[] = {{kWaitWindowItem, kWaitWindow},
                                                           {kWaitControlItem, kWaitControl},
                                                           {kWaitPixelItem, kWaitPixel},
                                                           {kWaitPictureItem, kWaitPicture},
                                                           {kFindPictureItem, kFindPicture}};
  for (const auto& [index, command] : commands) {
    const std::optional<std::string_view> lines = CommandTemplate(index);
    ASSERT_TRUE(lines) << index;
    const std::string first(lines->substr(0, lines->find("\r\n")));
    BlockState blocks;
    EXPECT_EQ(ClassifyLine(first, ToLowerText(first), 0, blocks, desktop_).command, command) << first;
  }
  for (const std::int32_t other : {0, 8, 9, kRemoveWaitsItem})
    EXPECT_EQ(CommandTemplate(other), std::nullopt);
}

TEST_F(CommandInsertionTest, WhileTheEditorIsLockedNoItemDoesAnything) {
  std::vector<CaptureMode> opened;
  insertion_.onCapture = [&](CaptureMode mode) { opened.push_back(mode); };
  editor_.locked = true;
  editor_.Set("a\r\n100|");
  // Usable answers are queued on purpose: without the lock, the repeat and file items would insert
  // something, so an unchanged text really shows the lock at work.
  editor_.inputAnswers = {"3"};
  dialogs_.openAnswers = {"C:\\x"};
  for (const CommandItemId id :
       {CommandItemId{CommandGroup::kKey, 8}, CommandItemId{CommandGroup::kMouse, 0},
        CommandItemId{CommandGroup::kFlow, 2}, CommandItemId{CommandGroup::kFlow, 5},
        CommandItemId{CommandGroup::kCommand, 0}, CommandItemId{CommandGroup::kCommand, kRemoveWaitsItem}}) {
    // A locked editor still reports the id as handled. False is kept for ids that belong to no
    // item.
    EXPECT_TRUE(insertion_.OnItem(id));
  }
  EXPECT_EQ(editor_.Marked(), "a\r\n100|");
  EXPECT_TRUE(editor_.inputBoxes.empty());
  EXPECT_TRUE(editor_.questions.empty());
  EXPECT_TRUE(dialogs_.requests.empty());
  EXPECT_TRUE(opened.empty());
}

TEST_F(CommandInsertionTest, IdsOfNoItemAreRefused) {
  editor_.Set("|");
  EXPECT_FALSE(insertion_.OnItem({CommandGroup::kModifier, 12}));
  EXPECT_FALSE(insertion_.OnItem({CommandGroup::kFlow, 0}));
  EXPECT_FALSE(insertion_.OnItem({CommandGroup::kCommand, 30}));
  EXPECT_EQ(editor_.Marked(), "|");
}

}  // namespace
}  // namespace tapwright
