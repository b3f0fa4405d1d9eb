#include "player/browser_commands.h"

#include <gtest/gtest.h>

#include "player/sleipnir_views.h"
#include "support/script_harness.h"

namespace tapwright {
namespace {

using testing::FakeHtmlElement;
using testing::FakeHtmlPage;
using testing::FakeWindowSpec;
using testing::ScriptHarness;

TEST(FieldListTest, SplitsAtSpacedSlashesElseAtSlashes) {
  struct Case {
    std::string_view list;
    std::vector<FormField> fields;
  };
  const Case cases[] = {
      {"q=macro / lang=ja", {{"q", "macro"}, {"lang", "ja"}}},
      {"q=macro/lang=ja", {{"q", "macro"}, {"lang", "ja"}}},
      {"url=http://x", {{"url", "http:"}}},  // no " / ": the value is cut at its "/"
      {"url=http://x / a=b", {{"url", "http://x"}, {"a", "b"}}},
      {"a=b=c", {{"a", "b=c"}}},
      {"a= / =v", {{"a", ""}, {"", "v"}}},
      {"noequals / y=1", {{"y", "1"}}},
      {"", {}},
      {"memo=a\\nb", {{"memo", "a\\nb"}}},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseFieldList(c.list), c.fields) << c.list;
}

TEST(FieldListTest, TruthValues) {
  const std::pair<std::string_view, std::optional<bool>> cases[] = {
      {"true", true}, {"TRUE", true}, {"False", false}, {"0", false}, {"1", true},    {"-2", true},
      {"0.0", false}, {"yes", {}},    {"", {}},         {"on", {}},   {" 0 ", false},
  };
  for (const auto& [text, value] : cases) EXPECT_EQ(ParseTruthValue(text), value) << text;
}

// The low half must not spread its sign into the high one: 0 and -1 give 0x0000FFFF, not
// 0xFFFFFFFF. For 20 and 10 the halves are 0x0014 and 0x000A.
TEST(FieldListTest, GetLongPacksTwoSixteenBitHalves) {
  struct Case {
    std::int16_t high, low;
    std::uint32_t packed;
  };
  const Case cases[] = {
      {20, 10, 0x0014000A}, {-1, -2, 0xFFFFFFFE}, {0, -1, 0x0000FFFF}, {-32768, 32767, 0x80007FFF}, {0, 0, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(GetLong(c.high, c.low), c.packed) << c.high << "," << c.low;
}

// A browser window with its page view, and a notepad for the background click.
class BrowserCommandsTest : public ::testing::Test {
 protected:
  BrowserCommandsTest() {
    const WindowHandle frame = h_.windows.Add({.className = "IEFrame", .text = "Bank"});
    view_ = h_.windows.Add({.className = "Internet Explorer_Server", .parent = frame});
    notepad_ = h_.windows.Add({.className = "Notepad", .text = "memo"});
    edit_ = h_.windows.Add({.className = "Edit", .parent = notepad_});
    // No clicked point below uses these coordinates, so a click taken from the cursor would show
    // in the packed point.
    h_.desktop.cursor = {300, 400};
  }
  // Replaces the whole page of the browser view, so values and submissions of an earlier case do
  // not leak into the next. The returned reference is the stored page, and a test can read from it
  // what a script did.
  FakeHtmlPage& Page(std::vector<FakeHtmlElement> elements) {
    FakeHtmlPage& page = h_.desktop.html.pages[view_];
    page = FakeHtmlPage{};
    page.elements = std::move(elements);
    return page;
  }
  // Values come in element order, which is how the expected lists are written.
  std::vector<std::string> Values() const {
    std::vector<std::string> values;
    for (const FakeHtmlElement& e : h_.desktop.html.pages.at(view_).elements) values.push_back(e.value);
    return values;
  }

  ScriptHarness h_;
  WindowHandle view_, notepad_, edit_;
};

// The login name goes into "user", the nearest input before the first password field: the select
// between them is passed over, and "search" lies further back. Tag names and types match in any
// letter case, and an input whose type cannot be read still counts as a place for the name. The
// second password field, "pin", stays empty. A title that does not match leaves the page
// untouched, while a class without a title is enough to find the window.
TEST_F(BrowserCommandsTest, LoginFillsTheLastInputBeforeTheFirstPasswordField) {
  struct Case {
    std::string line;
    std::vector<std::string> values;
  };
  const std::string at = ",IEFrame+Bank,Internet Explorer_Server";
  const Case cases[] = {
      {"PW alice,secret" + at, {"", "alice", "", "secret", "", ""}},
      {"PW ,secret" + at, {"", "", "", "secret", "", ""}},
      {"PW alice," + at, {"", "alice", "", "", "", ""}},
      {"PW alice,secret,IEFrame+Other,Internet Explorer_Server", {"", "", "", "", "", ""}},  // no such window
      {"PW alice,secret,IEFrame,Internet Explorer_Server", {"", "alice", "", "secret", "", ""}},
  };
  for (const Case& c : cases) {
    Page({
        {.tagName = "INPUT", .type = "text", .name = "search"},
        {.tagName = "input", .type = std::nullopt, .name = "user"},  // no readable type: not a password
        {.tagName = "SELECT", .type = "select-one", .name = "realm"},
        {.tagName = "INPUT", .type = "PASSWORD", .name = "pass"},
        {.tagName = "INPUT", .type = "text", .name = "after"},
        {.tagName = "INPUT", .type = "password", .name = "pin"},
    });
    h_.Play(c.line);
    EXPECT_EQ(Values(), c.values) << c.line;
  }
}

// With no password field there is nothing to mark the login form, so the name must not land in
// "user" or "mail" either.
TEST_F(BrowserCommandsTest, LoginLeavesAPageWithoutPasswordAlone) {
  Page({{.name = "user"}, {.name = "mail"}});
  h_.Play("PW alice,secret,IEFrame+Bank,Internet Explorer_Server");
  EXPECT_EQ(Values(), (std::vector<std::string>{"", ""}));
}

// The Edit control gets a page with a password field, so the window's class is all that keeps it
// from being filled. Counting requests shows that the document is not even asked for.
TEST_F(BrowserCommandsTest, OnlyAPageViewIsAskedForItsDocument) {
  h_.desktop.html.pages[edit_].elements = {{.type = "password"}};
  h_.Play("PW alice,secret,Notepad+memo,Edit\r\nIP a=1,0,Notepad,Edit");
  EXPECT_EQ(h_.desktop.html.requests, 0);
  EXPECT_EQ(h_.desktop.html.pages[edit_].elements[0].value, "");
}

// The hidden "token" keeps its value although a line names it, "memo" is found by its id, and a
// name used twice fills both fields. In the text area, backslash and n become a carriage return
// and line feed. The number after the list is the form to submit, counted from 0; an empty one,
// "x", or 5 on a page with two forms submits nothing.
TEST_F(BrowserCommandsTest, FieldsAreFilledByTheirTypes) {
  struct Case {
    std::string line;
    std::vector<std::string> values;  // q, lang, token, memo, dup, dup
    bool agree;
    std::vector<std::int32_t> submitted;
  };
  const std::string at = ",IEFrame+Bank,Internet Explorer_Server";
  const Case cases[] = {
      {"IP q=macro / lang=ja,0" + at, {"macro", "ja", "t", "", "", ""}, false, {0}},
      {"IP q=macro / lang=ja," + at, {"macro", "ja", "t", "", "", ""}, false, {}},
      {"IP token=x / memo=a\\nb,1" + at, {"", "", "t", "a\r\nb", "", ""}, false, {1}},
      {"IP dup=both / nobody=1,x" + at, {"", "", "t", "", "both", "both"}, false, {}},
      {"IP agree=true,5" + at, {"", "", "t", "", "", ""}, true, {}},
      {"IP q=a/b,0" + at, {"a", "", "t", "", "", ""}, false, {0}},
  };
  for (const Case& c : cases) {
    FakeHtmlPage& page = Page({
        {.name = "q"},
        {.tagName = "SELECT", .type = "select-one", .name = "lang"},
        {.type = "hidden", .name = "token", .value = "t"},
        {.tagName = "TEXTAREA", .type = "textarea", .id = "memo"},
        {.name = "dup"},
        {.name = "dup"},
        {.type = "checkbox", .name = "agree"},
    });
    page.forms = 2;
    h_.Play(c.line);
    std::vector<std::string> values = Values();
    // The last element is the checkbox, which is judged by its check mark instead of its value.
    values.pop_back();
    EXPECT_EQ(values, c.values) << c.line;
    EXPECT_EQ(page.elements.back().checked, c.agree) << c.line;
    EXPECT_EQ(page.submitted, c.submitted) << c.line;
  }
}

// All cases share one page, so each starts from the mark the case before it left. "yes" has no
// truth value and must change nothing: the box stays checked because "7" had checked it.
TEST_F(BrowserCommandsTest, CheckboxTakesTruthValuesOnly) {
  const std::pair<std::string, bool> cases[] = {
      {"true", true}, {"FALSE", false}, {"0", false}, {"7", true}, {"yes", true},
  };
  FakeHtmlPage& page = Page({{.type = "CheckBox", .name = "agree", .checked = true}});
  for (const auto& [value, checked] : cases) {
    h_.Play("IP agree=" + value + ",,IEFrame+Bank,Internet Explorer_Server");
    EXPECT_EQ(page.elements[0].checked, checked) << value << " after the previous case";
  }
}

// Times are virtual, so waiting out the whole bound costs no real time. A page that never finishes
// loading is filled and submitted anyway once the bound is reached. Stopping playback during the
// wait leaves the page alone. The upper limits allow a few milliseconds for the wait to notice the
// change.
TEST_F(BrowserCommandsTest, FieldsWaitForThePageToLoad) {
  struct Case {
    std::string name;
    std::uint32_t completeAt;
    std::optional<std::uint32_t> stopAt;
    bool filled;
    std::uint32_t minMs, maxMs;
  };
  const Case cases[] = {
      {"loaded", 0, {}, true, 0, 5},
      {"loads at 500 ms", 500, {}, true, 500, 520},
      {"never loads: filled at the bound", 0x7FFFFFFF, {}, true, kPageLoadBoundMs, kPageLoadBoundMs + 20},
      {"stopped while loading", 0x7FFFFFFF, 1000, false, 1000, 1020},
  };
  for (const Case& c : cases) {
    ScriptHarness h;
    // The view is itself a top-level window here, so the script line names no child class.
    const WindowHandle view = h.windows.Add({.className = "Internet Explorer_Server", .text = "v"});
    FakeHtmlPage& page = h.desktop.html.pages[view];
    page.elements = {{.name = "q"}};
    page.completeAt = c.completeAt;
    if (c.stopAt) h.desktop.At(*c.stopAt, [&h] { h.player.IsPlaying = false; });
    const std::uint32_t elapsed = h.Elapsed("IP q=go,0,Internet Explorer_Server");
    EXPECT_EQ(page.elements[0].value, c.filled ? "go" : "") << c.name;
    EXPECT_EQ(page.submitted.size(), c.filled ? 1u : 0u) << c.name;
    EXPECT_GE(elapsed, c.minMs) << c.name;
    EXPECT_LE(elapsed, c.maxMs) << c.name;
  }
}

// The y coordinate goes into the high half and x into the low: -5,-6 becomes 0xFFFAFFFB. Fractions
// round half to even, so 10.5,1.5 is sent as 10,2. A coordinate beyond 16 bits, such as 32768,
// sends nothing at all, and neither does a window or child that is not found. Window names match
// in any letter case.
TEST_F(BrowserCommandsTest, BackgroundClickSendsPackedClientPointsWithoutTheCursor) {
  using Message = testing::FakeWindows::ButtonMessage;
  struct Case {
    std::string line;
    std::optional<std::uint32_t> packed;  // nothing: no message
  };
  const Case cases[] = {
      {"CC 10,20,Notepad,Edit", 0x0014000A},
      {"cc -5,-6,notepad+MEMO,Edit", 0xFFFAFFFB},
      {"CC 32767,-32768,Notepad,Edit", 0x80007FFF},
      {"CC 10.5,1.5,Notepad,Edit", 0x00020000 | 10},
      {"CC 32768,0,Notepad,Edit", {}},
      {"CC x,1,Notepad,Edit", {}},
      {"CC 1,2,Notepad,Static", {}},
      {"CC 1,2", {}},
  };
  for (const Case& c : cases) {
    h_.windows.buttonMessages.clear();
    h_.Play(c.line);
    // A click is a press and a release at the same point, in that order.
    const std::vector<Message> expected =
        c.packed ? std::vector<Message>{{edit_, true, *c.packed}, {edit_, false, *c.packed}}
                 : std::vector<Message>{};
    EXPECT_EQ(h_.windows.buttonMessages, expected) << c.line;
  }
  // Checked after the whole table, so no case may have moved the cursor or made a mouse event.
  EXPECT_TRUE(h_.desktop.cursorMoves.empty());
  EXPECT_TRUE(h_.desktop.mouseEvents.empty());
}

// The windows of a Sleipnir 1 and a Sleipnir 2 main window, down to the page view of the front tab.
struct SleipnirDesk {
  explicit SleipnirDesk(testing::FakeWindows& windows) : windows_(windows) {}
  // A new child goes below its earlier siblings, so the order of these calls decides which one a
  // search meets first. In the nested calls below, the innermost makes the window nearest the top.
  WindowHandle Child(WindowHandle parent, std::string className) {
    return windows_.Add({.className = std::move(className), .parent = parent});
  }
  // Returns the page view, seven levels down counting the main window. The second MDIClient has no
  // view below its tab, so a search that took that branch would come back empty.
  WindowHandle AddSleipnir1(FakeWindowSpec main) {
    const WindowHandle window = windows_.Add(std::move(main));
    const WindowHandle tab = Child(Child(window, "MDIClient"), "Afx:Tab:1");
    Child(Child(window, "MDIClient"), "Afx:Tab:2");  // a second client area: the first one counts
    return Child(Child(Child(Child(tab, "AfxFrameOrView42"), "Shell Embedding"), "Shell DocObject View"),
                 "Internet Explorer_Server");
  }
  // Differs from the first kind in the fixed class of the main window and in the three levels
  // between MDIClient and "Shell Embedding".
  WindowHandle AddSleipnir2() {
    const WindowHandle window = windows_.Add({.className = "SleipnirMainWindow", .text = "Sleipnir 2"});
    const WindowHandle frame = Child(Child(Child(window, "MDIClient"), "TabView"), "IEBrowserFrame");
    return Child(Child(Child(Child(frame, "Host"), "Shell Embedding"), "Shell DocObject View"),
                 "Internet Explorer_Server");
  }
  testing::FakeWindows& windows_;
};

// The first kind needs a class starting with "Afx:" and "Sleipnir" in the title, both in exactly
// that letter case; the second needs its whole class name, so one more letter rules it out. Hidden
// and owned windows do not count. Every window is tested against both kinds, so neither may accept
// the other's.
TEST(SleipnirViewsTest, TheMainWindowTestOfEachKind) {
  struct Case {
    FakeWindowSpec window;
    WindowHandle owner;
    bool sleipnir1, sleipnir2;
  };
  const Case cases[] = {
      {{.className = "Afx:400000:8", .text = "Sleipnir - Google"}, 0, true, false},
      {{.className = "SleipnirMainWindow", .text = "Sleipnir"}, 0, false, true},
      {{.className = "SleipnirMainWindowX", .text = "Sleipnir"}, 0, false, false},
      {{.className = "Afx:400000:8", .text = "sleipnir"}, 0, false, false},
      {{.className = "afx:400000:8", .text = "Sleipnir"}, 0, false, false},
      {{.className = "Afx:400000:8", .text = ""}, 0, false, false},
      {{.className = "Afx:400000:8", .text = "Sleipnir", .visible = false}, 0, false, false},
      {{.className = "Afx:400000:8", .text = "Sleipnir"}, 1, false, false},  // owned
      {{.className = "Progman", .text = "Sleipnir"}, 0, false, false},
  };
  for (const Case& c : cases) {
    testing::FakeDesktop desktop;
    FakeWindowSpec spec = c.window;
    // The owner in the table is just a flag, because the handle exists only once the owning window
    // has been added.
    if (c.owner != 0) spec.owner = desktop.windows.Add({.className = "Owner", .text = "o"});
    const WindowHandle window = desktop.windows.Add(spec);
    EXPECT_EQ(SleipnirEnumProc(desktop.windows, window, SleipnirKind::kSleipnir1), c.sleipnir1)
        << c.window.className << " " << c.window.text;
    EXPECT_EQ(SleipnirEnumProc(desktop.windows, window, SleipnirKind::kSleipnir2), c.sleipnir2)
        << c.window.className << " " << c.window.text;
  }
}

// The hidden window is added later and so lies above the visible one; taking simply the topmost
// Afx window would return the wrong view. The second kind's window lies higher still and must not
// be returned for the first.
TEST(SleipnirViewsTest, FindsTheViewOfTheFrontTab) {
  testing::FakeDesktop desktop;
  SleipnirDesk desk(desktop.windows);
  EXPECT_EQ(FindSleipnirView(desktop.windows), 0u);
  EXPECT_EQ(FindSleipnir2View(desktop.windows), 0u);
  const WindowHandle view1 = desk.AddSleipnir1({.className = "Afx:1", .text = "Sleipnir - a"});
  // An invisible one above it does not count.
  desk.AddSleipnir1({.className = "Afx:2", .text = "Sleipnir - hidden", .visible = false});
  const WindowHandle view2 = desk.AddSleipnir2();
  EXPECT_EQ(FindSleipnirView(desktop.windows), view1);
  EXPECT_EQ(FindSleipnir2View(desktop.windows), view2);
}

// The path ends at an MDIClient without children. The result must be 0, not the last window
// reached.
TEST(SleipnirViewsTest, AMissingStepFindsNothing) {
  testing::FakeDesktop desktop;
  const WindowHandle window = desktop.windows.Add({.className = "Afx:1", .text = "Sleipnir"});
  desktop.windows.Add({.className = "MDIClient", .parent = window});
  EXPECT_EQ(FindSleipnirView(desktop.windows), 0u);
}

// The word "sleipnir", in any letter case, stands in for the window arguments and selects the
// front tab's view. The same kind of line is played before and after the window exists, so the
// first run shows that a missing browser is passed over without asking for a document.
TEST(SleipnirViewsTest, FieldsOfTheFrontSleipnirTab) {
  ScriptHarness h;
  SleipnirDesk desk(h.windows);
  h.Play("IP q=macro / lang=ja,0,sleipnir");
  EXPECT_EQ(h.desktop.html.requests, 0) << "no Sleipnir: nothing is asked";
  const WindowHandle view = desk.AddSleipnir1({.className = "Afx:1", .text = "Sleipnir - search"});
  FakeHtmlPage& page = h.desktop.html.pages[view];
  page.elements = {{.name = "q"}, {.name = "lang"}};
  h.Play("IP q=macro / lang=ja,0,SLEIPNIR");
  EXPECT_EQ(page.elements[0].value, "macro");
  EXPECT_EQ(page.elements[1].value, "ja");
  EXPECT_EQ(page.submitted, std::vector<std::int32_t>{0});
}

}  // namespace
}  // namespace tapwright
