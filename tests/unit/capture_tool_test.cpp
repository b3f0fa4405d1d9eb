#include "editing/capture_tool.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "editing/capture_text.h"
#include "support/fake_desktop.h"

namespace tapwright {
namespace {

constexpr std::uint16_t kLeftButton = 0x01;
constexpr std::uint16_t kAlt = 0x12;
constexpr std::uint16_t kEscape = 0x1B;

// The tool's window as the test sees it: what it was told to show, insert and do.
class RecordingView final : public CaptureToolView {
 public:
  void SetCaption(std::string_view caption) override { this->caption = caption; }
  void ShowBoxes(const CaptureBoxes& shown) override { boxes = shown; }
  void SetPolling(bool on) override { polling = on; }
  bool AskYesNo(std::string_view question) override {
    questions.emplace_back(question);
    // A tick while the question is open would capture a second time.
    EXPECT_FALSE(polling);
    return answerYes;
  }
  std::string EditorText() override { return editorText; }
  TextSelection EditorSelection() override { return editorSelection; }
  void EditEditor(const TextEdit& edit) override {
    inserted.push_back(edit.text);
    // The editor's text is ASCII in these tests: characters are bytes.
    editorText.replace(static_cast<std::size_t>(edit.start), static_cast<std::size_t>(edit.length),
                       edit.text);
    editorSelection = {edit.start + static_cast<std::int64_t>(edit.text.size()), 0};
  }
  void Warn(std::string_view message) override {
    // Told while the tool is still there to own the message.
    EXPECT_EQ(closed, 0);
    warnings.emplace_back(message);
  }
  void Close() override { ++closed; }

  std::string editorText;
  TextSelection editorSelection;
  std::string caption;
  std::optional<CaptureBoxes> boxes;
  bool polling = false;
  bool answerYes = true;
  std::vector<std::string> questions;
  // The texts of the edits, in order.
  std::vector<std::string> inserted;
  std::vector<std::string> warnings;
  int closed = 0;
};

class CaptureToolTest : public ::testing::Test {
 protected:
  CaptureToolTest() {
    notepad_ = windows_.Add({.className = "Notepad", .text = "memo - Notepad", .rect = {0, 0, 800, 600}});
    // Created first, so the system names it for points inside the edit, which is smaller.
    group_ = windows_.Add(
        {.className = "Button", .text = "Group", .rect = {10, 10, 400, 300}, .parent = notepad_});
    edit_ =
        windows_.Add({.className = "Edit", .text = "hello", .rect = {50, 50, 200, 80}, .parent = notepad_});
  }

  void Open(CaptureMode mode) {
    tool_.emplace(desktop_.platform(), view_, mode);
    tool_->Start();
  }
  void PointAt(ScreenPoint point) { desktop_.cursor = point; }
  void AltClick(bool down) {
    desktop_.keyDown[kAlt] = down;
    desktop_.keyDown[kLeftButton] = down;
  }

  testing::FakeDesktop desktop_;
  testing::FakeWindows& windows_ = desktop_.windows;
  RecordingView view_;
  std::optional<CaptureTool> tool_;
  WindowHandle notepad_, group_, edit_;
};

TEST_F(CaptureToolTest, TheBoxesFollowThePointer) {
  Open(CaptureMode::kSetText);
  EXPECT_TRUE(view_.polling);
  EXPECT_EQ(view_.caption, "Alt+左クリックで取得します(Escで停止)");
  EXPECT_EQ(CaptureTool::kPollPeriodMs, 50u);

  PointAt({60, 60});
  tool_->Tick();
  const CaptureBoxes onEdit{{std::to_string(edit_), "Edit", "hello"},
                            {std::to_string(notepad_), "Notepad", "memo - Notepad"}};
  EXPECT_EQ(view_.boxes, onEdit);

  PointAt({300, 200});
  tool_->Tick();
  EXPECT_EQ(view_.boxes->child, (CaptureBoxes::Row{std::to_string(group_), "Button", "Group"}));

  // Over no window the boxes keep what they show.
  PointAt({900, 900});
  tool_->Tick();
  EXPECT_EQ(view_.boxes->child.className, "Button");
  EXPECT_TRUE(view_.inserted.empty());
  EXPECT_EQ(view_.closed, 0);
}

TEST_F(CaptureToolTest, AltWithTheLeftButtonInsertsTheLineAndCloses) {
  Open(CaptureMode::kSetText);
  PointAt({60, 60});
  // Either alone captures nothing.
  desktop_.keyDown[kAlt] = true;
  tool_->Tick();
  desktop_.keyDown[kAlt] = false;
  desktop_.keyDown[kLeftButton] = true;
  tool_->Tick();
  EXPECT_TRUE(view_.inserted.empty());

  desktop_.keyDown[kAlt] = true;
  tool_->Tick();
  EXPECT_EQ(view_.inserted, std::vector<std::string>{"ST hello,Notepad,Edit\r\n"});
  EXPECT_EQ(view_.closed, 1);
  EXPECT_FALSE(view_.polling);
  EXPECT_TRUE(view_.questions.empty());
}

TEST_F(CaptureToolTest, TheGetTextCaptureAsksHowToAddressTheControl) {
  struct Case {
    bool yes;
    std::string expected;
  };
  const Case cases[] = {{true, "GT Notepad,Edit\r\n"}, {false, "GT(60,70)\r\n"}};
  for (const Case& c : cases) {
    view_ = RecordingView();
    view_.answerYes = c.yes;
    Open(CaptureMode::kGetText);
    PointAt({60, 70});
    AltClick(true);
    tool_->Tick();
    EXPECT_EQ(view_.questions, std::vector<std::string>{"クラス→Yes\r\n位置→No"});
    EXPECT_EQ(view_.inserted, std::vector<std::string>{c.expected});
    EXPECT_EQ(view_.closed, 1);
  }
}

TEST_F(CaptureToolTest, EscFreezesTheBoxesAndEnterGoesOn) {
  Open(CaptureMode::kPushButton);
  PointAt({60, 60});
  tool_->Tick();
  desktop_.keyDown[kEscape] = true;
  tool_->Tick();
  desktop_.keyDown[kEscape] = false;
  EXPECT_FALSE(view_.polling);
  EXPECT_EQ(view_.caption, "停止(Enterで再開)");

  // A tick that was already on its way changes nothing, and Alt+click does nothing while stopped.
  PointAt({300, 200});
  AltClick(true);
  tool_->Tick();
  EXPECT_EQ(view_.boxes->child.className, "Edit");
  EXPECT_TRUE(view_.inserted.empty());
  EXPECT_EQ(view_.closed, 0);

  AltClick(false);
  tool_->OnEnter();
  EXPECT_TRUE(view_.polling);
  EXPECT_EQ(view_.caption, "Alt+左クリックで取得します(Escで停止)");
  tool_->Tick();
  EXPECT_EQ(view_.boxes->child.className, "Button");
  AltClick(true);
  tool_->Tick();
  EXPECT_EQ(view_.inserted, std::vector<std::string>{"BC " + std::to_string(group_) + "\r\n"});
}

TEST_F(CaptureToolTest, AltClickWinsOverEscInTheSameTick) {
  Open(CaptureMode::kAddText);
  PointAt({60, 60});
  desktop_.keyDown[kEscape] = true;
  AltClick(true);
  tool_->Tick();
  EXPECT_EQ(view_.inserted, std::vector<std::string>{"AD ,Notepad,Edit\r\n"});
}

TEST_F(CaptureToolTest, ACaptureOverNoWindowAddressesNone) {
  Open(CaptureMode::kSetText);
  PointAt({60, 60});
  tool_->Tick();
  PointAt({900, 900});
  AltClick(true);
  tool_->Tick();
  // The boxes still show the edit, but the line must not name a window that is not under the pointer.
  EXPECT_EQ(view_.boxes->child.className, "Edit");
  EXPECT_EQ(view_.inserted, std::vector<std::string>{"ST ,\r\n"});
}

TEST_F(CaptureToolTest, TheActivateLineNamesTheForegroundWindow) {
  const WindowHandle other =
      windows_.Add({.className = "CalcFrame", .text = "電卓", .rect = {900, 0, 1100, 300}});
  windows_.foreground = other;
  Open(CaptureMode::kActivateWindow);
  PointAt({60, 60});
  AltClick(true);
  tool_->Tick();
  EXPECT_EQ(view_.inserted, std::vector<std::string>{"W CalcFrame,電卓\r\n"});
}

TEST_F(CaptureToolTest, TheLineGoesOnALineOfItsOwnAfterTheCaretsLine) {
  view_.editorText = "C\r\nKEY d";
  view_.editorSelection = {1, 0};
  Open(CaptureMode::kActivateWindow);
  windows_.foreground = notepad_;
  PointAt({60, 60});
  AltClick(true);
  tool_->Tick();
  EXPECT_EQ(view_.editorText, "C\r\nW Notepad,memo - Notepad\r\nKEY d");
  EXPECT_EQ(view_.editorSelection, (TextSelection{27, 0}));
  EXPECT_TRUE(view_.warnings.empty());
}

TEST_F(CaptureToolTest, ALineThatCannotWorkAsCapturedIsInsertedAndTheUserIsTold) {
  const WindowHandle find =
      windows_.Add({.className = "#32770", .text = "検索", .rect = {400, 400, 700, 500}});
  const WindowHandle findBox =
      windows_.Add({.className = "Edit", .text = "x", .rect = {410, 410, 690, 430}, .parent = find});
  struct Case {
    CaptureMode mode;
    std::string_view boxText;
    std::string_view dialogTitle;
    std::string expectedLine;
    std::vector<std::string> warnings;
  };
  const std::string comma(kCommaInSetTextWarning);
  const std::string unreachable(kUnreachableControlWarning);
  const Case cases[] = {
      {CaptureMode::kSetText, "a b", "検索", "ST a b,#32770+検索,Edit\r\n", {}},
      // The player would set "a" into a control the path "b,#32770+検索,Edit" does not name.
      {CaptureMode::kSetText, "a,b", "検索", "ST a,b,#32770+検索,Edit\r\n", {comma}},
      // A dialog title with a "," cuts the path in the wrong place.
      {CaptureMode::kAddText, "x", "検索,置換", "AD ,#32770+検索,置換,Edit\r\n", {unreachable}},
      {CaptureMode::kSetText, "x", "検索,置換", "ST x,#32770+検索,置換,Edit\r\n", {unreachable}},
      // Of a title with a line break the path holds the first line, which names no window.
      {CaptureMode::kGetText, "x", "検索\r\n2", "GT #32770+検索,Edit\r\n", {unreachable}},
      // The handle needs no path.
      {CaptureMode::kPushButton, "a,b", "検索,置換", "BC " + std::to_string(findBox) + "\r\n", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expectedLine);
    windows_.At(findBox).text = c.boxText;
    windows_.At(find).text = c.dialogTitle;
    view_ = RecordingView();
    Open(c.mode);
    PointAt({450, 420});
    AltClick(true);
    tool_->Tick();
    EXPECT_EQ(view_.inserted, std::vector<std::string>{c.expectedLine});
    EXPECT_EQ(view_.warnings, c.warnings);
    EXPECT_EQ(view_.closed, 1);
  }
}

TEST_F(CaptureToolTest, AWindowLineThatFindsNoWindowIsInsertedAndTheUserIsTold) {
  struct Case {
    std::string_view className;
    std::string_view title;
    std::string expectedLine;
    std::vector<std::string> warnings;
  };
  const Case cases[] = {
      {"RegEdit_RegEdit", "reg", "W RegEdit_RegEdit,reg\r\n", {}},
      // Each case's window stays: this class is its own, or the window above would be found for it.
      {"RegEdit_Planted",
       "reg\r\nC:\\windows\\system32\\winver.exe",
       "W RegEdit_Planted,reg\r\n",
       {std::string(kUnreachableWindowWarning)}},
      // The player takes the class up to the first ",".
      {"My,Class", "title", "W My,Class,title\r\n", {std::string(kUnreachableWindowWarning)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expectedLine);
    windows_.foreground = windows_.Add({.className = std::string(c.className), .text = std::string(c.title)});
    view_ = RecordingView();
    Open(CaptureMode::kActivateWindow);
    PointAt({60, 60});
    AltClick(true);
    tool_->Tick();
    EXPECT_EQ(view_.inserted, std::vector<std::string>{c.expectedLine});
    EXPECT_EQ(view_.warnings, c.warnings);
  }
}

}  // namespace
}  // namespace tapwright
