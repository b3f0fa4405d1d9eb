#include "editing/capture_text.h"

#include <gtest/gtest.h>

#include "platform/window_helpers.h"
#include "script/control_path.h"
#include "support/script_harness.h"
#include "text/split_text.h"

namespace tapwright {
namespace {

using testing::FakeHtmlElement;
using testing::FakeHtmlPage;
using testing::ScriptHarness;

// A notepad-like main window with a nested control, and its Find dialog with an edit and two buttons.
class CaptureTextTest : public ::testing::Test {
 protected:
  // The client area of the main window begins at (8, 30) from its corner, and the background click
  // cases depend on that offset. The panel and the edit nest through parent, which gives the path
  // Notepad,WorkerPanel,Edit.
  CaptureTextTest() {
    main_ = windows_.Add({.className = "Notepad",
                          .text = "memo - Notepad",
                          .rect = {0, 0, 800, 600},
                          .clientOffset = {8, 30}});
    panel_ = windows_.Add({.className = "WorkerPanel", .rect = {8, 30, 792, 592}, .parent = main_});
    edit_ = windows_.Add({.className = "Edit", .text = "body", .rect = {20, 40, 780, 580}, .parent = panel_});
    // The dialog hangs on the main window through owner, not parent, so it counts as top-level and
    // no path of its controls reaches up to Notepad.
    dialog_ =
        windows_.Add({.className = "#32770", .text = "Find", .rect = {100, 100, 400, 250}, .owner = main_});
    findBox_ = windows_.Add(
        {.className = "Edit", .text = "needle", .rect = {150, 120, 300, 140}, .parent = dialog_});
    inner_ = windows_.Add({.className = "Static", .rect = {152, 122, 160, 130}, .parent = findBox_});
    cancel_ = windows_.Add(
        {.className = "Button", .text = "Cancel", .rect = {310, 160, 390, 185}, .parent = dialog_});
  }

  // The control text is read at the moment of the call, as it would be during a capture, so a test
  // must change a window's text before calling this.
  std::string Text(CaptureMode mode, WindowHandle window, ScreenPoint pointer = {},
                   GetTextAddress address = GetTextAddress::kControlPath) {
    return CaptureText(windows_, h_.desktop.html, mode, {window, pointer, GetControlText(windows_, window)},
                       address);
  }

  ScriptHarness h_;
  // This reference points into h_, so h_ has to stay declared above it.
  testing::FakeWindows& windows_ = h_.windows;
  WindowHandle main_, panel_, edit_, dialog_, findBox_, inner_, cancel_;
};

TEST_F(CaptureTextTest, ControlPathsStartAtTheNearestDialogOrAtTheTopLevelWindow) {
  // A dialog that is itself a child of a main window: the path starts at the dialog, its ancestors left out.
  const WindowHandle page = windows_.Add({.className = "#32770", .text = "Page 1", .parent = dialog_});
  // The path of this button begins at Page 1 although the Find dialog lies above it, because the
  // search upwards stops at the nearest dialog.
  const WindowHandle check = windows_.Add({.className = "Button", .text = "Whole word", .parent = page});
  struct Case {
    WindowHandle window;
    std::string_view path;
  };
  // A starting dialog is written as class+title, while a top-level window gives just its class.
  // Handle 0 yields an empty path.
  const Case cases[] = {
      {findBox_, "#32770+Find,Edit"},
      {inner_, "#32770+Find,Edit,Static"},
      {check, "#32770+Page 1,Button"},
      {edit_, "Notepad,WorkerPanel,Edit"},
      {main_, "Notepad"},
      {dialog_, "#32770"},  // a top-level dialog is its class: it has no dialog above it
      {0, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(GetControlPath(windows_, c.window), c.path) << c.path;
}

TEST_F(CaptureTextTest, APathFindsTheControlItNamesAgain) {
  for (const WindowHandle window : {findBox_, inner_, edit_, cancel_}) {
    // The parts are views into this string, so it must stay alive until the path has been
    // resolved.
    const std::string path = GetControlPath(windows_, window);
    const std::vector<std::string_view> parts = SplitText(path, ",");
    EXPECT_EQ(ResolveControlPath(windows_, parts), window) << path;
  }
}

TEST_F(CaptureTextTest, EachModeBuildsItsLine) {
  // The activate line is built from the foreground window and not from the window passed in: the
  // first case passes cancel_ and still expects the dialog's class and title.
  windows_.foreground = dialog_;
  struct Case {
    CaptureMode mode;
    WindowHandle window;
    ScreenPoint pointer;
    GetTextAddress address;
    std::string expected;
  };
  // ST carries the control's text before the path, while AD leaves that place empty even though
  // the edit holds "body". BC carries the handle number instead of a path. For CC, the pointer
  // (50, 70) minus the client corner (8, 30) gives 42,40, and (2, 10) gives -6,-20, so negative
  // results are kept. A mode value without a line of its own yields an empty string.
  const Case cases[] = {
      {CaptureMode::kActivateWindow, cancel_, {}, {}, "W #32770,Find\r\n"},
      {CaptureMode::kGetText, findBox_, {}, GetTextAddress::kControlPath, "GT #32770+Find,Edit\r\n"},
      {CaptureMode::kGetText, findBox_, {-5, 130}, GetTextAddress::kScreenPosition, "GT(-5,130)\r\n"},
      {CaptureMode::kSetText, findBox_, {}, {}, "ST needle,#32770+Find,Edit\r\n"},
      {CaptureMode::kAddText, edit_, {}, {}, "AD ,Notepad,WorkerPanel,Edit\r\n"},
      {CaptureMode::kPushButton, cancel_, {}, {}, "BC " + std::to_string(cancel_) + "\r\n"},
      // Client coordinates of the window under the pointer, from its client area's corner.
      {CaptureMode::kBackgroundClick, main_, {50, 70}, {}, "CC 42,40,Notepad\r\n"},
      {CaptureMode::kBackgroundClick, main_, {2, 10}, {}, "CC -6,-20,Notepad\r\n"},
      {static_cast<CaptureMode>(5), findBox_, {}, {}, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Text(c.mode, c.window, c.pointer, c.address), c.expected) << static_cast<int>(c.mode);
  }
}

// Handle 0 still produces a complete line with its commas in place. With no client corner to
// subtract, the pointer (7, 9) goes in unchanged.
TEST_F(CaptureTextTest, WithoutAWindowTheLinesHaveAnEmptyPath) {
  EXPECT_EQ(Text(CaptureMode::kSetText, 0), "ST ,\r\n");
  EXPECT_EQ(Text(CaptureMode::kPushButton, 0), "BC 0\r\n");
  EXPECT_EQ(Text(CaptureMode::kBackgroundClick, 0, {7, 9}), "CC 7,9,\r\n");
}

TEST_F(CaptureTextTest, AMultiLineBoxGivesItsFirstLineSoTheCaptureStaysOneScriptLine) {
  // The text is cut at the first line break, so "second" and "third" are dropped rather than
  // escaped.
  windows_.At(findBox_).text = "first\r\nsecond\nthird";
  EXPECT_EQ(Text(CaptureMode::kSetText, findBox_), "ST first,#32770+Find,Edit\r\n");
}

// A text with line breaks puts its first line only into a captured line, for every mode and every kind of
// break: the rest would play as lines of their own.
TEST_F(CaptureTextTest, TextsWithLineBreaksGiveTheirFirstLineInEveryMode) {
  for (const std::string_view lineBreak : {"\r\n", "\r", "\n"}) {
    SCOPED_TRACE(lineBreak == "\r\n" ? "CR LF" : lineBreak == "\r" ? "CR" : "LF");
    const std::string rest = std::string(lineBreak) + "C:\\windows\\system32\\winver.exe";
    windows_.At(dialog_).text = "reg" + rest;
    windows_.At(findBox_).text = "needle" + rest;
    windows_.foreground = dialog_;
    const WindowHandle view = windows_.Add({.className = "Internet Explorer_Server", .parent = dialog_});
    FakeHtmlPage page;
    page.url = "https://bank.example/" + rest;
    page.elements = {
        {.tagName = "INPUT", .type = "text", .name = "user" + rest, .value = "taro" + rest},
        {.tagName = "SELECT", .type = "select-one", .name = "branch", .value = "east" + rest},
    };
    h_.desktop.html.pages[view] = page;
    struct Case {
      CaptureMode mode;
      WindowHandle window;
      GetTextAddress address;
      std::string expected;
    };
    const Case cases[] = {
        {CaptureMode::kActivateWindow, findBox_, {}, "W #32770,reg\r\n"},
        {CaptureMode::kGetText, findBox_, GetTextAddress::kControlPath, "GT #32770+reg,Edit\r\n"},
        {CaptureMode::kSetText, findBox_, {}, "ST needle,#32770+reg,Edit\r\n"},
        {CaptureMode::kAddText, findBox_, {}, "AD ,#32770+reg,Edit\r\n"},
        {CaptureMode::kBackgroundClick, findBox_, {}, "CC 10,10,#32770+reg,Edit\r\n"},
        // Values keep their breaks as \n, which the player turns back into CR LF.
        {CaptureMode::kFillForm,
         view,
         {},
         "https://bank.example/\r\n1000\r\n"
         "IP user=taro\\nC:\\windows\\system32\\winver.exe / branch=east\\nC:\\windows\\system32\\winver.exe"
         ",0,#32770+reg,Internet Explorer_Server\r\n"},
    };
    for (const Case& c : cases) {
      EXPECT_EQ(Text(c.mode, c.window, {160, 130}, c.address), c.expected) << static_cast<int>(c.mode);
    }
  }
}

TEST_F(CaptureTextTest, CapturedLinesPlayBackOnTheWindowTheyCameFrom) {
  // The line is captured before the text changes, so getting "needle" back shows that playback
  // wrote the captured value into the control found by its path.
  const std::string setText = Text(CaptureMode::kSetText, findBox_);
  windows_.At(findBox_).text = "changed";
  h_.Play(setText);
  EXPECT_EQ(windows_.At(findBox_).text, "needle");

  int clicks = 0;
  windows_.At(cancel_).onClick = [&] { ++clicks; };
  h_.Play(Text(CaptureMode::kPushButton, cancel_));
  EXPECT_EQ(clicks, 1);
}

// A browser's page view with a login form and more.
class FormCaptureTest : public CaptureTextTest {
 protected:
  // The three nested windows supply the path IEFrame,Shell Embedding,Internet Explorer_Server at
  // the end of each captured form line. The frame's title is not part of it.
  FormCaptureTest() {
    const WindowHandle frame = windows_.Add({.className = "IEFrame", .text = "Bank"});
    const WindowHandle embedding = windows_.Add({.className = "Shell Embedding", .parent = frame});
    view_ = windows_.Add({.className = "Internet Explorer_Server", .parent = embedding});
  }

  std::string Capture() { return Text(CaptureMode::kFillForm, view_); }

  WindowHandle view_;
};

TEST_F(FormCaptureTest, TheFilledInFieldsGoOnOneLineInputsThenListsThenTextAreas) {
  FakeHtmlPage page;
  page.url = "https://bank.example/login";
  // The elements are deliberately out of output order: the text area comes first here and last in
  // the line. Tag and type match in any letter case, as "select", "Password" and "CHECKBOX" show.
  // Empty text inputs and text areas are left out, and so are hidden and typeless inputs and a
  // checkbox without a value. A list with an empty value stays as "branch=". Checkboxes give -1
  // when checked and 0 when not.
  page.elements = {
      {.tagName = "TEXTAREA", .type = "textarea", .name = "memo", .value = "first\r\nsecond"},
      {.tagName = "SELECT", .type = "select-one", .name = "branch", .value = ""},
      {.tagName = "INPUT", .type = "text", .name = "user", .value = "taro"},
      {.tagName = "INPUT", .type = "Password", .name = "pass", .value = "s3cret"},
      {.tagName = "INPUT", .type = "text", .name = "empty", .value = ""},
      {.tagName = "INPUT", .type = "hidden", .name = "token", .value = "abc"},
      {.tagName = "INPUT", .type = "checkbox", .name = "keep", .value = "on", .checked = true},
      {.tagName = "INPUT", .type = "CHECKBOX", .name = "news", .value = "on", .checked = false},
      {.tagName = "INPUT", .type = "checkbox", .name = "novalue", .value = "", .checked = true},
      {.tagName = "INPUT", .type = std::nullopt, .name = "typeless", .value = "x"},
      {.tagName = "select", .type = "select-one", .name = "lang", .value = "ja"},
      {.tagName = "DIV", .type = std::nullopt, .name = "", .value = ""},
      {.tagName = "TEXTAREA", .type = "textarea", .name = "blank", .value = ""},
  };
  h_.desktop.html.pages[view_] = page;
  EXPECT_EQ(Capture(),
            "https://bank.example/login\r\n1000\r\n"
            "IP user=taro / pass=s3cret / keep=-1 / news=0 / branch= / lang=ja / memo=first\\nsecond,0,"
            "IEFrame,Shell Embedding,Internet Explorer_Server\r\n");
}

TEST_F(FormCaptureTest, LoneLineBreaksInATextAreaStayOnTheLine) {
  FakeHtmlPage page;
  // Each kind of break becomes one \n mark, and the pair \r\n counts as a single break:
  // "a\nb\rc\r\n" gives three marks, not four.
  page.elements = {{.tagName = "TEXTAREA", .name = "m", .value = "a\nb\rc\r\n"}};
  h_.desktop.html.pages[view_] = page;
  EXPECT_EQ(Capture(),
            "\r\n1000\r\nIP m=a\\nb\\nc\\n,0,IEFrame,Shell Embedding,Internet Explorer_Server\r\n");
}

TEST_F(FormCaptureTest, AWindowWithoutAPageStillGetsAnEmptyIpLine) {
  // The edit has no page, so the address line is empty and the field list between "IP " and ",0,"
  // is empty too, but the three-line shape remains.
  EXPECT_EQ(Text(CaptureMode::kFillForm, findBox_), "\r\n1000\r\nIP ,0,#32770+Find,Edit\r\n");
}

TEST_F(FormCaptureTest, TheCapturedLineFillsThePageAgain) {
  FakeHtmlPage page;
  page.elements = {
      {.tagName = "INPUT", .type = "text", .name = "user", .value = "taro"},
      {.tagName = "INPUT", .type = "checkbox", .name = "keep", .value = "on", .checked = true},
      {.tagName = "TEXTAREA", .type = "textarea", .name = "memo", .value = "a\r\nb"},
  };
  h_.desktop.html.pages[view_] = page;
  const std::string text = Capture();
  // The capture opens with the address and a number line, so playback starts from the IP line to
  // test the form filling alone.
  const std::size_t ipLine = text.find("IP ");
  ASSERT_NE(ipLine, std::string::npos);
  // Being a reference to the stored page, this lets the test clear the fields after the capture
  // and then see what playback wrote into the same elements.
  FakeHtmlPage& shown = h_.desktop.html.pages[view_];
  shown.elements[0].value = "";
  shown.elements[1].checked = false;
  shown.elements[2].value = "";
  h_.Play(text.substr(ipLine));
  EXPECT_EQ(shown.elements[0].value, "taro");
  EXPECT_TRUE(shown.elements[1].checked);
  // The memo comes back with \r\n, so the \n mark in the line is turned into a full line break
  // again.
  EXPECT_EQ(shown.elements[2].value, "a\r\nb");
  // The line sends the page's first form, as a login needs.
  EXPECT_EQ(shown.submitted, std::vector<std::int32_t>{0});
}

}  // namespace
}  // namespace tapwright
