/*
 * Plays short script lines against live windows and checks what they did with direct Win32 calls,
 * so the player is not judged by its own answers. The window tests put the fixture in front, play
 * a line, then look at notepad's foreground state, rectangle or title. The dialog tests work on
 * notepad's Find dialog, which their SetUp opens and their TearDown closes. Text read by a script
 * lands in blocks_.SwitchValue, which several tests reset first so that an older value cannot pass
 * for a new one. Foreground changes and closing windows are polled with a time limit, while texts,
 * check marks and rectangles must be right as soon as Play returns.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "desktop_suite.h"
#include "platform/win32/wide_text.h"
#include "platform/win32/win32_platform.h"
#include "player/script_player.h"
#include "wait_until.h"

namespace tapwright {
namespace {

using testing::FixtureWindow;
using testing::NotepadSession;
using testing::WaitUntil;

// How a script writes a window handle.
std::string Decimal(HWND window) { return std::to_string(reinterpret_cast<std::uintptr_t>(window)); }

// The copy is changed in place. Lower-casing keeps the number of UTF-16 units, so the string's
// length stays right, and the conversion to UTF-8 has to come after it.
std::string LowerUtf8(std::wstring text) {
  CharLowerW(text.data());
  return WideToUtf8(text);
}

// At most 255 characters come back. The buffer starts out empty, so a failed call gives an empty
// title.
std::wstring Title(HWND window) {
  wchar_t title[256] = L"";
  GetWindowTextW(window, title, 256);
  return title;
}

// Asks the control itself with WM_GETTEXT, because GetWindowTextW does not fetch the text of a
// control in another process. A window that hangs costs about two seconds at most and leaves the
// text empty; longer texts are cut to 1023 units.
std::wstring TextOf(HWND window) {
  wchar_t text[1024] = L"";
  DWORD_PTR ignored = 0;
  SendMessageTimeoutW(window, WM_GETTEXT, 1024, reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG, 2000,
                      &ignored);
  return text;
}

// Returns once the control has handled the message or the wait has run out. A failure is not
// reported here, so it shows only when the text is read back.
void SetText(HWND window, const wchar_t* text) {
  DWORD_PTR ignored = 0;
  SendMessageTimeoutW(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG, 2000,
                      &ignored);
}

// Gives edges in screen coordinates, not a size: a window at 10,20 that is 640 wide and 480 high
// comes back as {10, 20, 650, 500}.
WindowRect RectOf(HWND window) {
  RECT r{};
  GetWindowRect(window, &r);
  return {r.left, r.top, r.right, r.bottom};
}

// The n-th (1-based) child of that class, found without the player.
HWND NthChild(HWND parent, const wchar_t* className, int n) {
  // A null start means "before the first child"; each find then becomes the place to search on
  // from.
  HWND child = nullptr;
  for (int i = 0; i < n; ++i) child = FindWindowExW(parent, child, className, nullptr);
  return child;
}

// PutFixtureInFront asserts inside a helper, which ends only the helper. Callers therefore wrap it
// in ASSERT_NO_FATAL_FAILURE, or a test would go on with the wrong window in front.
class WindowCommandsTest : public testing::ScriptSuite {
 protected:
  // Somebody else in front, so that bringing notepad forward is something a line has to do.
  void PutFixtureInFront() { ASSERT_TRUE(fixture_->TakeForeground()); }
};

TEST_F(WindowCommandsTest, WBringsAWindowForwardByTitleClassOrHandle) {
  const HWND notepad = notepad_->window();
  const std::vector<std::pair<const char*, std::string>> lines = {
      {"title, lower-cased", "W " + LowerUtf8(title_)},
      {"title as notepad has it", "W " + WideToUtf8(title_)},
      {"class and title", "W Notepad," + WideToUtf8(title_)},
      {"class alone", "W Notepad"},
      {"decimal handle", "W " + Decimal(notepad)},
  };
  // The fixture goes back in front before each line; otherwise notepad would still be there from
  // the line before, and a line that did nothing would pass.
  for (const auto& [what, line] : lines) {
    SCOPED_TRACE(std::string(what) + ": " + line);
    ASSERT_NO_FATAL_FAILURE(PutFixtureInFront());
    Play(line);
    EXPECT_TRUE(WaitUntil([&] { return GetForegroundWindow() == notepad; }, 2000));
  }

  // For lines that match no window, one call is enough: none of them may change the foreground, so
  // the fixture has to stay in front through all three.
  ASSERT_NO_FATAL_FAILURE(PutFixtureInFront());
  for (const std::string line : {"W no such window anywhere", "W Notepad,no such title", "W 0"}) {
    SCOPED_TRACE(line);
    Play(line);
    EXPECT_EQ(GetForegroundWindow(), fixture_->window());
  }
}

// Only the first comma separates class from title. Cutting at each one would leave "メモ" as the
// title, which matches nothing. The last word is lower-cased in the script but not in the window,
// so the letter case is tested along with it.
TEST_F(WindowCommandsTest, WFindsATitleThatHoldsCommas) {
  const HWND notepad = notepad_->window();
  ASSERT_TRUE(SetWindowTextW(notepad, L"メモ, 下書き, Notes"));
  ASSERT_NO_FATAL_FAILURE(PutFixtureInFront());
  // As the recorder writes it: the class, a comma, and the whole title.
  Play("W Notepad,メモ, 下書き, notes");
  EXPECT_TRUE(WaitUntil([&] { return GetForegroundWindow() == notepad; }, 2000));
  // Puts back title_, the name by which other tests here address notepad.
  ASSERT_TRUE(SetWindowTextW(notepad, title_.c_str()));
}

TEST_F(WindowCommandsTest, WRestoresAMinimisedWindow) {
  const HWND notepad = notepad_->window();
  ASSERT_NO_FATAL_FAILURE(PutFixtureInFront());
  ShowWindow(notepad, SW_MINIMIZE);
  // Minimising has to be seen first, or the later check that notepad is no longer an icon would
  // prove nothing.
  ASSERT_TRUE(WaitUntil([&] { return IsIconic(notepad) != 0; }, 2000)) << "notepad did not minimise";
  const std::wstring title = title_;
  Play("W " + LowerUtf8(title));
  // Checked without waiting: the window must be restored by the time the line has been played.
  // Only the foreground gets time to follow.
  EXPECT_FALSE(IsIconic(notepad));
  EXPECT_TRUE(WaitUntil([&] { return GetForegroundWindow() == notepad; }, 2000));
  EXPECT_TRUE(IsWindowVisible(notepad));
}

TEST_F(WindowCommandsTest, MovePlacesANamedWindowOrTheForegroundOne) {
  const HWND notepad = notepad_->window();
  ASSERT_NO_FATAL_FAILURE(PutFixtureInFront());
  // A handle in front of the four numbers names the window; then come left, top, width and height.
  // The right edge is 10 + 640 = 650 and the bottom 20 + 480 = 500.
  Play("move " + Decimal(notepad) + ",10,20,640,480");
  EXPECT_EQ(RectOf(notepad), (WindowRect{10, 20, 650, 500}));
  EXPECT_EQ(RectOf(fixture_->window()), (WindowRect{200, 150, 600, 450})) << "the foreground window stays";

  // Both lines are played as one script, since the move names no window and depends on W having
  // brought notepad forward. The edges become 30 + 500 = 530 and 40 + 400 = 440.
  Play("W " + LowerUtf8(title_) + "\r\nmove 30,40,500,400");
  ASSERT_EQ(GetForegroundWindow(), notepad);
  EXPECT_EQ(RectOf(notepad), (WindowRect{30, 40, 530, 440}));

  // Values are read from the end: two of them are the size, and the place stays.
  Play("move 600,450");
  // Left and top are still 30 and 40 from the move before, so the new edges are 30 + 600 = 630 and
  // 40 + 450 = 490.
  EXPECT_EQ(RectOf(notepad), (WindowRect{30, 40, 630, 490}));
}

// Adds an open Find dialog to the window tests. The dialog belongs to notepad's process, so its
// controls are reached through messages, and it is closed by a request to notepad rather than
// destroyed from here.
class FindDialogCommandsTest : public WindowCommandsTest {
 protected:
  void SetUp() override {
    // A fatal failure in the base SetUp ends only that function; the wrapper ends this one as
    // well, before notepad_ is used.
    ASSERT_NO_FATAL_FAILURE(WindowCommandsTest::SetUp());
    dialog_ = notepad_->OpenFindDialog();
    ASSERT_NE(dialog_, nullptr) << "notepad's Find dialog did not open";
    // The title comes from the dialog itself, so the paths fit whatever language notepad runs in.
    // An empty one would make a path that names no particular dialog.
    dialogTitle_ = WideToUtf8(Title(dialog_));
    ASSERT_FALSE(dialogTitle_.empty());
    edit_ = FindWindowExW(dialog_, nullptr, L"Edit", nullptr);
    ASSERT_NE(edit_, nullptr);
    // Text left from an earlier search would otherwise mix with what the scripts write.
    SetText(edit_, L"");
  }

  void TearDown() override {
    // The dialog may be null, as TearDown runs even after a failed SetUp, or already gone, as
    // after the test that clicks Cancel.
    if (dialog_ != nullptr && IsWindow(dialog_)) {
      // Posting does not wait for notepad, so the end of the dialog is polled for. It has to be
      // gone before another test opens one.
      PostMessageW(dialog_, WM_COMMAND, IDCANCEL, 0);
      EXPECT_TRUE(WaitUntil([&] { return !IsWindow(dialog_); }, 5000));
    }
  }

  // The path of the dialog's Edit as scripts write it: "#32770+title,Edit".
  std::string EditPath() const { return "#32770+" + dialogTitle_ + ",Edit"; }

  HWND dialog_ = nullptr;
  HWND edit_ = nullptr;
  std::string dialogTitle_;
};

TEST_F(FindDialogCommandsTest, StAdAndGtSetAppendAndReadAControlByItsPath) {
  // One round of three lines: ST writes set, AD adds append behind it, and GT must then read
  // expected, which is the two joined.
  struct TextCase {
    const char* what;
    std::string set;
    std::string append;
    std::string expected;
  };
  const std::vector<TextCase> cases = {
      {"ASCII", "hello", "world", "helloworld"},
      {"Japanese", "日本語の", "テキスト", "日本語のテキスト"},
      {"letter case kept as written", "MiXeD", "CaSe", "MiXeDCaSe"},
  };
  for (const TextCase& c : cases) {
    SCOPED_TRACE(c.what);
    Play("ST " + c.set + "," + EditPath());
    // Read straight from the control, so a mistake shared by ST and GT cannot hide itself.
    EXPECT_EQ(WideToUtf8(TextOf(edit_)), c.set);
    Play("AD " + c.append + "," + EditPath());
    EXPECT_EQ(WideToUtf8(TextOf(edit_)), c.expected);
    // Empties the value first, so the text compared below can only come from this GT.
    blocks_.SwitchValue = std::monostate{};
    Play("GT " + EditPath());
    EXPECT_EQ(SwitchText(), c.expected);
  }
}

// The same button is found in two ways, by "Button*2" in the path and by two searches from
// NthChild, and both must give the same text.
TEST_F(FindDialogCommandsTest, PathsReachTheNthChildAndMissingOnesChangeNothing) {
  // The n-th button, as the player's path names it and as the dialog itself lists its children.
  const HWND second = NthChild(dialog_, L"Button", 2);
  ASSERT_NE(second, nullptr);
  Play("GT #32770+" + dialogTitle_ + ",Button*2");
  EXPECT_EQ(SwitchText(), WideToUtf8(TextOf(second)));

  SetText(edit_, L"untouched");
  // Each line has one wrong part: the dialog's title, the child's class, its number (there is just
  // one Edit) or the outer class. The last one also shows that AD behaves like ST here.
  const std::vector<std::string> missing = {
      "ST changed,#32770+no such title,Edit",
      "ST changed,#32770+" + dialogTitle_ + ",ListBox",
      "ST changed,#32770+" + dialogTitle_ + ",Edit*2",
      "AD changed,NoSuchClass,Edit",
  };
  for (const std::string& line : missing) {
    SCOPED_TRACE(line);
    Play(line);
    EXPECT_EQ(TextOf(edit_), L"untouched");
  }
  // A number is put in beforehand, so the empty text below shows that GT replaced the value and
  // did not merely leave it alone.
  blocks_.SwitchValue = std::int32_t{5};
  Play("GT #32770+no such title,Edit");
  EXPECT_EQ(SwitchText(), "") << "a control that is not there gives an empty text";
}

// TS takes the handle first and the text after it, the reverse of ST's order. That is why the text
// can hold commas of its own: only the first one in the line separates.
TEST_F(FindDialogCommandsTest, TsAndGtReachAControlByItsHandle) {
  Play("TS " + Decimal(edit_) + ",by handle");
  EXPECT_EQ(TextOf(edit_), L"by handle");
  Play("TS " + Decimal(edit_) + ",Hello, World,again");
  EXPECT_EQ(TextOf(edit_), L"Hello, World,again") << "the text is all after the handle's comma";
  Play("TS " + Decimal(edit_) + ",ハンドルで");
  EXPECT_EQ(WideToUtf8(TextOf(edit_)), "ハンドルで");
  Play("GT " + Decimal(edit_));
  EXPECT_EQ(SwitchText(), "ハンドルで");
}

TEST_F(FindDialogCommandsTest, BcClicksAButton) {
  // The match-case check box turns over with each click.
  HWND checkBox = nullptr;
  // Each button found is the starting point for the next search, and the loop ends when there are
  // no more.
  for (HWND b = nullptr; (b = FindWindowExW(dialog_, b, L"Button", nullptr)) != nullptr;) {
    // Push buttons, radio buttons, group boxes and check boxes all share the class "Button"; the
    // type bits of the style tell them apart.
    const LONG type = GetWindowLongW(b, GWL_STYLE) & BS_TYPEMASK;
    if (IsWindowVisible(b) && (type == BS_AUTOCHECKBOX || type == BS_CHECKBOX)) {
      checkBox = b;
      break;
    }
  }
  ASSERT_NE(checkBox, nullptr) << "the Find dialog has no visible check box";
  // The starting state is not assumed. The first click must change it and the second must bring it
  // back, which also leaves notepad's option as it was.
  const LRESULT before = SendMessageW(checkBox, BM_GETCHECK, 0, 0);
  Play("BC " + Decimal(checkBox));
  EXPECT_NE(SendMessageW(checkBox, BM_GETCHECK, 0, 0), before);
  Play("BC " + Decimal(checkBox));
  EXPECT_EQ(SendMessageW(checkBox, BM_GETCHECK, 0, 0), before);

  // Found by its identifier, not its caption, which changes with notepad's language. Once the
  // dialog has closed, TearDown has nothing left to do.
  const HWND cancel = GetDlgItem(dialog_, IDCANCEL);
  ASSERT_NE(cancel, nullptr);
  Play("BC " + Decimal(cancel));
  EXPECT_TRUE(WaitUntil([&] { return !IsWindow(dialog_); }, 5000)) << "Cancel did not close the dialog";
}

TEST_F(WindowCommandsTest, GtAtAPointReadsTheControlThere) {
  // The fixture's rectangles are in its own coordinates, while GT takes a point on the screen.
  const auto centre = [](const RECT& r) {
    return FixtureWindow::ToScreen({(r.left + r.right) / 2, (r.top + r.bottom) / 2});
  };
  struct PointCase {
    const char* what;
    POINT screen;
    HWND control;
  };
  // The first point lies in both the group box and the edit, and the edit has to win. The last
  // lies in the group box alone, so its own text is right there.
  const std::vector<PointCase> cases = {
      {"the edit inside the group box, which lies above it", centre(FixtureWindow::kEdit), fixture_->edit()},
      {"a button", centre(FixtureWindow::kButtons[2]), fixture_->buttons()[2]},
      {"the group box where it holds nothing else", FixtureWindow::ToScreen({20, 150}), fixture_->groupBox()},
  };
  for (const PointCase& c : cases) {
    SCOPED_TRACE(c.what);
    blocks_.SwitchValue = std::monostate{};
    Play("GT (" + std::to_string(c.screen.x) + "," + std::to_string(c.screen.y) + ")");
    const std::string expected = WideToUtf8(TextOf(c.control));
    // An empty expected text would also match a GT that found nothing.
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(SwitchText(), expected);
  }
}

}  // namespace
}  // namespace tapwright
