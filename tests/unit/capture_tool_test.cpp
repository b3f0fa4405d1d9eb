#include "editing/capture_tool.h"

#include <gtest/gtest.h>

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "editing/capture_text.h"
#include "editing/picture_capture.h"
#include "input/input_chain.h"
#include "platform/picture_files.h"
#include "platform/virtual_keys.h"
#include "support/fake_desktop.h"
#include "support/pixel_pictures.h"

namespace tapwright {
namespace {

using vk::kEscape;
using vk::kLeftButton;
constexpr std::uint16_t kEnter = vk::kReturn;
// Alt comes by its sides, as the system's hooks report it.
using vk::kLeftAlt;
using vk::kRightAlt;

constexpr HookVerdict kPass = HookVerdict::kPass;
constexpr HookVerdict kSwallow = HookVerdict::kSwallow;

// The tool's window as the test sees it: what it was told to show, insert and do.
class RecordingView final : public CaptureToolView {
 public:
  explicit RecordingView(const InputChain& chain) : chain_(&chain) {}

  void SetCaption(std::string_view caption) override { this->caption = caption; }
  void ShowBoxes(const CaptureBoxes& shown) override { boxes = shown; }
  void SetTicking(bool on) override { ticking = on; }
  bool AskYesNo(std::string_view question) override {
    questions.emplace_back(question);
    // A tick while the question is open would capture a second time, and the box needs its Enter and Esc.
    EXPECT_FALSE(ticking);
    EXPECT_FALSE(chain_->Attached(InputStage::kCaptureTool));
    if (yesNoAnswers.empty()) return answerYes;
    const bool answer = yesNoAnswers.front();
    yesNoAnswers.pop_front();
    return answer;
  }
  std::optional<std::string> AskText(std::string_view title, std::string_view prompt,
                                     std::string_view initial) override {
    EXPECT_FALSE(ticking);
    EXPECT_FALSE(chain_->Attached(InputStage::kCaptureTool));
    EXPECT_EQ(title, kPictureNameTitle);
    EXPECT_EQ(prompt, kPictureNamePrompt);
    offeredNames.emplace_back(initial);
    if (textAnswers.empty()) return std::nullopt;
    std::optional<std::string> answer = textAnswers.front();
    textAnswers.pop_front();
    return answer;
  }
  void ShowSelection(const std::optional<WindowRect>& shown) override {
    selection = shown;
    ++selectionChanges;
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
    EXPECT_FALSE(chain_->Attached(InputStage::kCaptureTool));
    warnings.emplace_back(message);
  }
  void Close() override { ++closed; }

  std::string editorText;
  TextSelection editorSelection;
  std::string caption;
  std::optional<CaptureBoxes> boxes;
  bool ticking = false;
  bool answerYes = true;
  // Answers to the questions in turn, before answerYes.
  std::deque<bool> yesNoAnswers;
  std::vector<std::string> questions;
  // Answers to the input box in turn; nothing is a cancel, and so is an input box with no answer left.
  std::deque<std::optional<std::string>> textAnswers;
  // What the input box held at first, each time it showed.
  std::vector<std::string> offeredNames;
  std::optional<WindowRect> selection;
  int selectionChanges = 0;
  // The texts of the edits, in order.
  std::vector<std::string> inserted;
  std::vector<std::string> warnings;
  int closed = 0;

 private:
  const InputChain* chain_;
};

// What the programs got of one click.
struct ClickVerdicts {
  HookVerdict press;
  HookVerdict release;
  friend bool operator==(const ClickVerdicts&, const ClickVerdicts&) = default;
};

class CaptureToolTest : public ::testing::Test {
 protected:
  CaptureToolTest() {
    // The edit lies wholly inside the group's rectangle and both are children of the main window,
    // so only picking the smaller one finds the edit at (60, 60).
    notepad_ = windows_.Add({.className = "Notepad", .text = "memo - Notepad", .rect = {0, 0, 800, 600}});
    // Created first, so the system names it for points inside the edit, which is smaller.
    group_ = windows_.Add(
        {.className = "Button", .text = "Group", .rect = {10, 10, 400, 300}, .parent = notepad_});
    edit_ =
        windows_.Add({.className = "Edit", .text = "hello", .rect = {50, 50, 200, 80}, .parent = notepad_});
  }

  void Open(CaptureMode mode) {
    tool_.reset();
    view_ = RecordingView(chain_);
    view_.answerYes = answerYes_;
    tool_.emplace(desktop_.platform(), chain_, view_, mode);
    tool_->Start();
  }
  void PointAt(ScreenPoint point) { desktop_.UserMouseMove(point.x, point.y); }
  // A press and release of the key, as quick as the user can: no tick between them.
  std::pair<HookVerdict, HookVerdict> Tap(std::uint16_t vk) {
    const HookVerdict press = desktop_.UserKey(vk, true);
    return {press, desktop_.UserKey(vk, false)};
  }
  ClickVerdicts Click() {
    const HookVerdict press = desktop_.UserMouseButton(kLeftButton, true);
    return {press, desktop_.UserMouseButton(kLeftButton, false)};
  }
  ClickVerdicts AltClick(std::uint16_t alt = kLeftAlt) {
    desktop_.UserKey(alt, true);
    const ClickVerdicts verdicts = Click();
    desktop_.UserKey(alt, false);
    return verdicts;
  }

  testing::FakeDesktop desktop_;
  testing::FakeWindows& windows_ = desktop_.windows;
  InputChain chain_{desktop_.hooks, desktop_, desktop_};
  RecordingView view_{chain_};
  bool answerYes_ = true;
  std::optional<CaptureTool> tool_;
  WindowHandle notepad_, group_, edit_;
};

TEST_F(CaptureToolTest, TheBoxesFollowThePointer) {
  Open(CaptureMode::kSetText);
  EXPECT_TRUE(view_.ticking);
  EXPECT_TRUE(tool_->Following());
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

TEST_F(CaptureToolTest, APressWithAltHeldCapturesAtItsOwnPointOnceReleased) {
  for (const std::uint16_t alt : {kLeftAlt, kRightAlt}) {
    SCOPED_TRACE(alt);
    Open(CaptureMode::kSetText);
    PointAt({60, 60});
    // Alt alone, and the button alone, capture nothing and are the programs'.
    desktop_.UserKey(alt, true);
    tool_->Tick();
    desktop_.UserKey(alt, false);
    EXPECT_EQ(Click(), (ClickVerdicts{kPass, kPass}));
    // Alt pressed while the button is held already.
    EXPECT_EQ(desktop_.UserMouseButton(kLeftButton, true), kPass);
    desktop_.UserKey(alt, true);
    tool_->Tick();
    EXPECT_EQ(desktop_.UserMouseButton(kLeftButton, false), kPass);
    desktop_.UserKey(alt, false);
    tool_->Tick();
    EXPECT_TRUE(view_.inserted.empty());

    desktop_.UserKey(alt, true);
    EXPECT_EQ(desktop_.UserMouseButton(kLeftButton, true), kSwallow);
    // The pointer moves on before any tick, and the button is still held at the first.
    PointAt({300, 200});
    tool_->Tick();
    EXPECT_TRUE(view_.inserted.empty()) << "no capture while the press is held";
    EXPECT_EQ(desktop_.UserMouseButton(kLeftButton, false), kSwallow);
    desktop_.UserKey(alt, false);
    tool_->Tick();
    EXPECT_EQ(view_.inserted, std::vector<std::string>{"ST hello,Notepad,Edit\r\n"});
    EXPECT_EQ(view_.boxes->child.className, "Edit") << "the boxes show what was captured";
    EXPECT_EQ(view_.closed, 1);
    EXPECT_FALSE(view_.ticking);
    EXPECT_TRUE(view_.questions.empty());
    EXPECT_FALSE(chain_.Attached(InputStage::kCaptureTool));
    EXPECT_EQ(Click(), (ClickVerdicts{kPass, kPass})) << "a closed tool takes nothing";
  }
}

TEST_F(CaptureToolTest, TheCapturingClickReachesTheWindowOnlyInTheWindowLineMode) {
  struct Case {
    CaptureMode mode;
    ClickVerdicts verdicts;
  };
  const Case cases[] = {
      // Its line names the window the click brings forward.
      {CaptureMode::kActivateWindow, {kPass, kPass}},   {CaptureMode::kGetText, {kSwallow, kSwallow}},
      {CaptureMode::kSetText, {kSwallow, kSwallow}},    {CaptureMode::kAddText, {kSwallow, kSwallow}},
      {CaptureMode::kPushButton, {kSwallow, kSwallow}}, {CaptureMode::kBackgroundClick, {kSwallow, kSwallow}},
      {CaptureMode::kFillForm, {kSwallow, kSwallow}},   {CaptureMode::kWaitColour, {kSwallow, kSwallow}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    Open(c.mode);
    PointAt({60, 60});
    EXPECT_EQ(AltClick(), c.verdicts);
    tool_->Tick();
    EXPECT_EQ(view_.closed, 1);
    EXPECT_EQ(view_.inserted.size(), 1u);
  }
}

TEST_F(CaptureToolTest, TheGetTextCaptureAsksHowToAddressTheControl) {
  struct Case {
    bool yes;
    std::string expected;
  };
  const Case cases[] = {{true, "GT Notepad,Edit\r\n"}, {false, "GT(60,70)\r\n"}};
  for (const Case& c : cases) {
    answerYes_ = c.yes;
    Open(CaptureMode::kGetText);
    PointAt({60, 70});
    AltClick();
    PointAt({500, 500});
    tool_->Tick();
    EXPECT_EQ(view_.questions, std::vector<std::string>{"クラス→Yes\r\n位置→No"});
    EXPECT_EQ(view_.inserted, std::vector<std::string>{c.expected});
    EXPECT_EQ(view_.closed, 1);
  }
}

TEST_F(CaptureToolTest, AnEscTapBetweenTwoTicksFreezesTheBoxesAndEnterGoesOn) {
  Open(CaptureMode::kPushButton);
  PointAt({60, 60});
  tool_->Tick();
  EXPECT_EQ(Tap(kEscape), std::make_pair(kSwallow, kSwallow));
  tool_->Tick();
  EXPECT_FALSE(tool_->Following());
  EXPECT_EQ(view_.caption, "停止(Enterで再開)");
  EXPECT_TRUE(view_.ticking) << "the tick goes on, for the Enter that resumes";

  // Stopped, the boxes stay, and an Alt+click captures nothing and is the programs'.
  PointAt({300, 200});
  EXPECT_EQ(AltClick(), (ClickVerdicts{kPass, kPass}));
  tool_->Tick();
  tool_->Tick();
  EXPECT_EQ(view_.boxes->child.className, "Edit");
  EXPECT_TRUE(view_.inserted.empty());
  EXPECT_EQ(view_.closed, 0);

  EXPECT_EQ(Tap(kEnter), std::make_pair(kSwallow, kSwallow));
  EXPECT_EQ(view_.caption, "停止(Enterで再開)") << "carried out at the tick, not in the hook";
  tool_->Tick();
  EXPECT_TRUE(tool_->Following());
  EXPECT_EQ(view_.caption, "Alt+左クリックで取得します(Escで停止)");
  EXPECT_EQ(view_.boxes->child.className, "Button");
  AltClick();
  tool_->Tick();
  EXPECT_EQ(view_.inserted, std::vector<std::string>{"BC " + std::to_string(group_) + "\r\n"});
}

TEST_F(CaptureToolTest, EscAndEnterAreTakenOnlyWhereTheyActWithTheirRepeatsAndReleases) {
  Open(CaptureMode::kPushButton);
  // Enter while following and Esc while stopped change nothing: they stay the programs'.
  EXPECT_EQ(Tap(kEnter), std::make_pair(kPass, kPass));
  EXPECT_EQ(desktop_.UserKey(kEscape, true), kSwallow);
  EXPECT_EQ(desktop_.UserKey(kEscape, true), kSwallow) << "its auto-repeat";
  tool_->Tick();
  EXPECT_FALSE(tool_->Following());
  EXPECT_EQ(Tap(kEnter), std::make_pair(kSwallow, kSwallow));
  tool_->Tick();
  EXPECT_TRUE(tool_->Following());
  // Esc is still held: its auto-repeat is no second press, and would stop the tool again.
  EXPECT_EQ(desktop_.UserKey(kEscape, true), kSwallow);
  EXPECT_EQ(desktop_.UserKey(kEscape, false), kSwallow);
  tool_->Tick();
  EXPECT_TRUE(tool_->Following());
  EXPECT_EQ(desktop_.UserKey(kEscape, true), kSwallow);
  tool_->Tick();
  EXPECT_FALSE(tool_->Following());
  EXPECT_EQ(desktop_.UserKey(kEscape, false), kSwallow);
  EXPECT_EQ(Tap(kEscape), std::make_pair(kPass, kPass));
  // The program's own keys are no user's: they pass and change nothing.
  const InputRecord own[] = {{.type = InputType::kKeyboard, .vk = kEnter},
                             {.type = InputType::kKeyboard, .vk = kEnter, .flags = kKeyEventKeyUp}};
  desktop_.SendInput(own);
  tool_->Tick();
  EXPECT_FALSE(tool_->Following());
}

TEST_F(CaptureToolTest, EventsCountInTheOrderTheyCameWithinOneTick) {
  struct Case {
    const char* name;
    bool escFirst;
    std::vector<std::string> inserted;
    ClickVerdicts verdicts;
    HookVerdict esc;
  };
  const Case cases[] = {
      {"Esc, then Alt+click", true, {}, {kPass, kPass}, kSwallow},
      // The capture on its way ends the tool: the Esc after it changes nothing.
      {"Alt+click, then Esc", false, {"AD ,Notepad,Edit\r\n"}, {kSwallow, kSwallow}, kPass},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Open(CaptureMode::kAddText);
    PointAt({60, 60});
    HookVerdict esc = kPass;
    ClickVerdicts click{};
    if (c.escFirst) esc = Tap(kEscape).first;
    click = AltClick();
    if (!c.escFirst) esc = Tap(kEscape).first;
    tool_->Tick();
    EXPECT_EQ(view_.inserted, c.inserted);
    EXPECT_EQ(click, c.verdicts);
    EXPECT_EQ(esc, c.esc);
  }
}

TEST_F(CaptureToolTest, ACaptureOverNoWindowAddressesNone) {
  Open(CaptureMode::kSetText);
  PointAt({60, 60});
  tool_->Tick();
  PointAt({900, 900});
  AltClick();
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
  AltClick();
  tool_->Tick();
  EXPECT_EQ(view_.inserted, std::vector<std::string>{"W CalcFrame,電卓\r\n"});
}

TEST_F(CaptureToolTest, TheLineGoesOnALineOfItsOwnAfterTheCaretsLine) {
  Open(CaptureMode::kActivateWindow);
  view_.editorText = "C\r\nKEY d";
  view_.editorSelection = {1, 0};
  windows_.foreground = notepad_;
  PointAt({60, 60});
  AltClick();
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
    Open(c.mode);
    PointAt({450, 420});
    AltClick();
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
    Open(CaptureMode::kActivateWindow);
    PointAt({60, 60});
    AltClick();
    tool_->Tick();
    EXPECT_EQ(view_.inserted, std::vector<std::string>{c.expectedLine});
    EXPECT_EQ(view_.warnings, c.warnings);
  }
}

TEST_F(CaptureToolTest, TheToolLeavesTheChainHoweverItEnds) {
  struct Case {
    const char* name;
    void (*end)(std::optional<CaptureTool>& tool);
    int closed;
  };
  const Case cases[] = {
      {"closed by the user", [](std::optional<CaptureTool>& tool) { tool->Close(); }, 1},
      // Its window goes with the main window, before the tool does.
      {"its window destroyed", [](std::optional<CaptureTool>& tool) { tool->Leave(); }, 0},
      {"destroyed", [](std::optional<CaptureTool>& tool) { tool.reset(); }, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Open(CaptureMode::kPushButton);
    EXPECT_TRUE(chain_.Attached(InputStage::kCaptureTool));
    EXPECT_TRUE(desktop_.hooks.KeyboardInstalled());
    EXPECT_TRUE(desktop_.hooks.MouseInstalled());
    c.end(tool_);
    EXPECT_EQ(view_.closed, c.closed);
    EXPECT_FALSE(chain_.Attached(InputStage::kCaptureTool));
    EXPECT_FALSE(desktop_.hooks.KeyboardInstalled()) << "no one else needs the hooks";
    EXPECT_FALSE(desktop_.hooks.MouseInstalled());
    if (tool_) {
      EXPECT_FALSE(view_.ticking);
      tool_->Tick();
      EXPECT_TRUE(view_.inserted.empty());
    }
  }
}

TEST_F(CaptureToolTest, TheColourCaptureWaitsForThePixelUnderTheAltClick) {
  desktop_.screen.SetPixel(60, 70, 0x0A1BFC);
  desktop_.screen.SetPixel(1919, 0, 0xFFFFFF);
  struct Case {
    ScreenPoint point;
    std::string expected;
  };
  // The colour in upper case; the unpainted screen is black.
  const Case cases[] = {{{60, 70}, "WaitPix 10000,60,70,0A1BFC,0\r\n"},
                        {{1919, 0}, "WaitPix 10000,1919,0,FFFFFF,0\r\n"},
                        {{61, 70}, "WaitPix 10000,61,70,000000,0\r\n"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    Open(CaptureMode::kWaitColour);
    PointAt(c.point);
    EXPECT_EQ(AltClick(), (ClickVerdicts{kSwallow, kSwallow}));
    PointAt({500, 500});
    tool_->Tick();
    EXPECT_EQ(view_.inserted, std::vector<std::string>{c.expected});
    EXPECT_TRUE(view_.warnings.empty());
    EXPECT_EQ(view_.closed, 1);
  }
}

TEST_F(CaptureToolTest, AColourOffTheScreenInsertsNothingAndSaysSo) {
  Open(CaptureMode::kWaitColour);
  PointAt({2500, 60});
  AltClick();
  tool_->Tick();
  EXPECT_TRUE(view_.inserted.empty());
  EXPECT_EQ(view_.warnings, std::vector<std::string>{std::string(kUnreadableColourWarning)});
  EXPECT_EQ(view_.closed, 1);
}

class PictureCaptureTest : public CaptureToolTest {
 protected:
  static constexpr std::string_view kFolder = "C:\\Tapwright\\Macro\\画像";

  PictureCaptureTest() {
    desktop_.AddFolder("C:\\Tapwright");
    desktop_.screen.Paste(testing::NoiseImage(200, 100, 7), {100, 50});
  }

  // An Alt+drag from one corner to the other, with a tick on the way, as the user makes it.
  ClickVerdicts Drag(ScreenPoint from, ScreenPoint to) {
    PointAt(from);
    desktop_.UserKey(kLeftAlt, true);
    const HookVerdict press = desktop_.UserMouseButton(kLeftButton, true);
    desktop_.UserKey(kLeftAlt, false);
    PointAt({(from.x + to.x) / 2, (from.y + to.y) / 2});
    tool_->Tick();
    PointAt(to);
    return {press, desktop_.UserMouseButton(kLeftButton, false)};
  }

  // The pixels of the screen the test painted, in the rectangle.
  PixelImage ScreenPart(const WindowRect& rect) { return desktop_.screen.Grab(rect).image; }

  PixelImage SavedPicture(std::string_view name) {
    const PictureRead read =
        ReadPictureFile(desktop_, desktop_.screen, std::string(kFolder) + "\\" + std::string(name));
    EXPECT_TRUE(read.ok()) << name;
    return read.picture;
  }
};

TEST_F(PictureCaptureTest, ADraggedRectangleIsSavedUnderTheConfirmedNameAndWaitedFor) {
  Open(CaptureMode::kWaitPicture);
  EXPECT_EQ(view_.caption, "Alt+ドラッグで範囲を取得します(Escで停止)");
  view_.editorText = "A\r\nB";
  view_.editorSelection = {1, 0};
  view_.textAnswers = {"画像1"};
  // Dragged up and to the left: the rectangle is the same.
  EXPECT_EQ(Drag({150, 90}, {120, 60}), (ClickVerdicts{kSwallow, kSwallow}));
  const WindowRect rect{120, 60, 150, 90};
  EXPECT_EQ(view_.selection, (WindowRect{135, 75, 150, 90})) << "the mark follows the pointer";
  EXPECT_TRUE(view_.offeredNames.empty()) << "nothing is grabbed before the release";
  tool_->Tick();

  EXPECT_EQ(view_.offeredNames, std::vector<std::string>{"画像1"});
  EXPECT_EQ(view_.selection, std::nullopt) << "the mark goes";
  EXPECT_EQ(desktop_.GetPathKind("C:\\Tapwright\\Macro"), PathKind::kFolder);
  EXPECT_EQ(desktop_.GetPathKind(kFolder), PathKind::kFolder);
  const PixelImage saved = SavedPicture("画像1.png");
  EXPECT_EQ(saved.width, 30);
  EXPECT_EQ(saved.height, 30);
  EXPECT_EQ(saved.pixels, ScreenPart(rect).pixels);
  EXPECT_EQ(view_.editorText, "A\r\nWaitImg 10000,16,画像\\画像1.png\r\nB");
  EXPECT_TRUE(view_.warnings.empty());
  EXPECT_EQ(view_.closed, 1);
  EXPECT_FALSE(chain_.Attached(InputStage::kCaptureTool));
}

TEST_F(PictureCaptureTest, TheOfferedNameIsTheFirstFreeOneAndAClashIsReplacedOnlyWhenTheUserSaysSo) {
  const PixelImage old = testing::SolidImage(2, 2, 0x123456);
  desktop_.AddFile(std::string(kFolder) + "\\画像1.png",
                   desktop_.screen.PictureBytes(old, PictureFormat::kPng));
  desktop_.AddFile(std::string(kFolder) + "\\画像2.png", "x");
  Open(CaptureMode::kWaitPicture);
  // No to replacing 画像1, then another name.
  view_.textAnswers = {"画像1", "ボタン.PNG"};
  view_.yesNoAnswers = {false};
  Drag({100, 50}, {110, 60});
  tool_->Tick();
  EXPECT_EQ(view_.offeredNames, (std::vector<std::string>{"画像3", "画像1"}))
      << "the box keeps what was typed";
  EXPECT_EQ(view_.questions,
            std::vector<std::string>{"「画像\\画像1.png」は既にあります。\r\n上書きしますか？"});
  EXPECT_EQ(SavedPicture("画像1.png").pixels, old.pixels) << "kept";
  EXPECT_EQ(SavedPicture("ボタン.png").pixels, ScreenPart({100, 50, 110, 60}).pixels);
  EXPECT_EQ(view_.inserted, std::vector<std::string>{"WaitImg 10000,16,画像\\ボタン.png\r\n"});

  // Yes replaces the file.
  Open(CaptureMode::kWaitPicture);
  view_.textAnswers = {"画像1"};
  view_.yesNoAnswers = {true};
  Drag({100, 50}, {104, 53});
  tool_->Tick();
  EXPECT_EQ(SavedPicture("画像1.png").pixels, ScreenPart({100, 50, 104, 53}).pixels);
  EXPECT_EQ(view_.inserted, std::vector<std::string>{"WaitImg 10000,16,画像\\画像1.png\r\n"});
}

TEST_F(PictureCaptureTest, ANameThatCannotBeAFileIsAskedForAgain) {
  Open(CaptureMode::kWaitPicture);
  view_.textAnswers = {"a/b", "  ", "メモ帳:OK", "OK ボタン "};
  Drag({100, 50}, {110, 60});
  tool_->Tick();
  EXPECT_EQ(view_.offeredNames, (std::vector<std::string>{"画像1", "a/b", "  ", "メモ帳:OK"}));
  EXPECT_EQ(view_.warnings, (std::vector<std::string>{std::string(kBadPictureNameProblem),
                                                      std::string(kEmptyPictureNameProblem),
                                                      std::string(kBadPictureNameProblem)}));
  EXPECT_EQ(view_.inserted, std::vector<std::string>{"WaitImg 10000,16,画像\\OK ボタン.png\r\n"});
  EXPECT_EQ(desktop_.GetPathKind(std::string(kFolder) + "\\OK ボタン.png"), PathKind::kFile);
}

TEST_F(PictureCaptureTest, ACancelledNameOrAFailedSaveInsertsNothing) {
  Open(CaptureMode::kWaitPicture);
  view_.textAnswers = {std::nullopt};
  Drag({100, 50}, {110, 60});
  tool_->Tick();
  EXPECT_EQ(view_.offeredNames.size(), 1u);
  EXPECT_EQ(desktop_.writeCount, 0);
  EXPECT_EQ(desktop_.GetPathKind(kFolder), PathKind::kMissing) << "no folder made for nothing";
  EXPECT_TRUE(view_.inserted.empty());
  EXPECT_TRUE(view_.warnings.empty());
  EXPECT_EQ(view_.closed, 1);

  const std::string path = std::string(kFolder) + "\\画像1.png";
  desktop_.FailWritesTo(path, "ディスクに空きがありません。");
  Open(CaptureMode::kWaitPicture);
  view_.textAnswers = {"画像1"};
  Drag({100, 50}, {110, 60});
  tool_->Tick();
  EXPECT_TRUE(view_.inserted.empty());
  EXPECT_EQ(view_.warnings, std::vector<std::string>{"画像を保存できませんでした。\r\n" + path +
                                                     "\r\nディスクに空きがありません。"});
  EXPECT_EQ(view_.closed, 1);

  // A file where the picture folder should be.
  desktop_.AddFile(std::string(kFolder), "");
  Open(CaptureMode::kWaitPicture);
  view_.textAnswers = {"画像1"};
  Drag({100, 50}, {110, 60});
  tool_->Tick();
  EXPECT_TRUE(view_.inserted.empty());
  ASSERT_EQ(view_.warnings.size(), 1u);
  EXPECT_TRUE(view_.warnings[0].starts_with("画像を保存できませんでした。\r\n" + path + "\r\n"));
}

TEST_F(PictureCaptureTest, EscDropsTheRectangleAndAClickWithoutADragCapturesNothing) {
  Open(CaptureMode::kWaitPicture);
  PointAt({100, 50});
  desktop_.UserKey(kLeftAlt, true);
  EXPECT_EQ(desktop_.UserMouseButton(kLeftButton, true), kSwallow);
  desktop_.UserKey(kLeftAlt, false);
  PointAt({130, 80});
  tool_->Tick();
  EXPECT_EQ(view_.selection, (WindowRect{100, 50, 130, 80}));
  EXPECT_EQ(Tap(kEscape), std::make_pair(kSwallow, kSwallow));
  EXPECT_EQ(desktop_.UserMouseButton(kLeftButton, false), kSwallow) << "the dropped press's release";
  tool_->Tick();
  EXPECT_EQ(view_.selection, std::nullopt);
  EXPECT_FALSE(tool_->Following());
  EXPECT_TRUE(view_.offeredNames.empty());
  EXPECT_EQ(view_.closed, 0);

  // Enter goes on; a press released where it was made is no rectangle, and the tool waits for one.
  Tap(kEnter);
  tool_->Tick();
  EXPECT_EQ(Drag({120, 60}, {120, 60}), (ClickVerdicts{kSwallow, kSwallow}));
  tool_->Tick();
  EXPECT_TRUE(view_.offeredNames.empty());
  EXPECT_EQ(view_.selection, std::nullopt);
  EXPECT_TRUE(chain_.Attached(InputStage::kCaptureTool));
  // A drag of one row only has no height either.
  Drag({120, 60}, {160, 60});
  tool_->Tick();
  EXPECT_TRUE(view_.offeredNames.empty());

  view_.textAnswers = {"画像1"};
  Drag({120, 60}, {121, 61});
  tool_->Tick();
  EXPECT_EQ(SavedPicture("画像1.png").pixels, ScreenPart({120, 60, 121, 61}).pixels) << "one pixel";
  EXPECT_EQ(view_.closed, 1);
}

TEST_F(PictureCaptureTest, ARectangleOffTheScreenGrabsNothingAndSaysSo) {
  desktop_.virtualScreen = {0, 0, 800, 600};
  Open(CaptureMode::kWaitPicture);
  Drag({900, 700}, {950, 750});
  tool_->Tick();
  EXPECT_EQ(view_.warnings, std::vector<std::string>{std::string(kUnreadableScreenWarning)});
  EXPECT_TRUE(view_.offeredNames.empty());
  EXPECT_TRUE(view_.inserted.empty());
  EXPECT_EQ(view_.closed, 1);
}

}  // namespace
}  // namespace tapwright
