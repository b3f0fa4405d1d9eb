/*
 * Tests Win32WindowSystem and Win32InputDevice on a real desktop, against notepad in another
 * process and a fixture window whose layout is known. Most tests set up a state with plain Win32
 * calls, ask through the wrapper and compare the handles, texts or points. The others go the
 * opposite way: they send text, clicks, wheel turns or cursor moves through the wrapper and see
 * what arrived. The last part covers failure: handles that name no window must give empty answers
 * without side effects, and a program that hangs must not hold the caller for good. SetUp restores
 * the fixture's title and clears its recorded messages, which the tests rely on.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "desktop_suite.h"
#include "platform/win32/wide_text.h"
#include "platform/win32/win32_input_device.h"
#include "platform/win32/win32_window_system.h"

namespace tapwright {
namespace {

using testing::FixtureWindow;
using testing::MouseMessage;
using testing::NotepadSession;
using testing::WaitUntil;

// A null window becomes 0, which is how the tables below write "nothing found".
WindowHandle H(HWND window) { return reinterpret_cast<std::uintptr_t>(window); }

// Works on its own copy and changes it in place; the number of UTF-16 units stays the same.
std::wstring Lower(std::wstring text) {
  CharLowerW(text.data());
  return text;
}

std::wstring Upper(std::wstring text) {
  CharUpperW(text.data());
  return text;
}

// Holds up to 255 characters, and stays empty if the call fails.
std::wstring WindowText(HWND window) {
  wchar_t text[256] = L"";
  GetWindowTextW(window, text, 256);
  return text;
}

// A window that existed once: its handle names nothing now.
WindowHandle DestroyedWindow() {
  // Created without WS_VISIBLE, so it is never seen in its short life.
  const HWND window = CreateWindowExW(0, L"Static", L"gone", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                      GetModuleHandleW(nullptr), nullptr);
  DestroyWindow(window);
  return H(window);
}

// Gives each test the fixture in a known state. One test below leaves another title on it, and
// messages from earlier tests would spoil the exact comparisons.
class WindowSystemTest : public testing::DesktopSuite {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(DesktopSuite::SetUp());
    ASSERT_TRUE(SetWindowTextW(fixture_->window(), FixtureWindow::kTitle));
    fixture_->ClearMessages();
  }

  Win32WindowSystem windows_;
};

// A missing class or title is left out of the search, and a null expected window means that
// nothing may be found.
struct FindCase {
  std::string what;
  std::optional<std::wstring> className;
  std::optional<std::wstring> title;
  HWND expected;
};

TEST_F(WindowSystemTest, FindsTopLevelWindowsByClassAndTitleInAnyLetterCase) {
  const HWND notepad = notepad_->window();
  const HWND fixture = fixture_->window();
  // Notepad's Japanese title has no letters with a case; the fixture's has.
  const std::wstring fixtureTitle = FixtureWindow::kTitle;
  // If folding changed nothing, the cases with a lower- or upper-cased title would merely repeat
  // the plain one.
  ASSERT_NE(Lower(fixtureTitle), fixtureTitle);
  ASSERT_NE(Upper(fixtureTitle), fixtureTitle);
  // Both parts must fit the same window, and the title must fit as a whole: "Tapwright" alone
  // finds nothing, nor does notepad's class with the fixture's title.
  const std::vector<FindCase> cases = {
      {"notepad by class", L"Notepad", std::nullopt, notepad},
      {"notepad by class in lower case", L"notepad", std::nullopt, notepad},
      {"notepad by its own title", std::nullopt, title_, notepad},
      {"notepad by its title lower-cased", std::nullopt, Lower(title_), notepad},
      {"notepad by its title upper-cased", std::nullopt, Upper(title_), notepad},
      {"notepad by class and lower-cased title", L"Notepad", Lower(title_), notepad},
      {"the fixture by its title lower-cased", std::nullopt, Lower(fixtureTitle), fixture},
      {"the fixture by its title upper-cased", std::nullopt, Upper(fixtureTitle), fixture},
      {"the fixture by class and title", FixtureWindow::kClassName, Lower(fixtureTitle), fixture},
      {"a title nobody has", std::nullopt, L"誰も持たない題名 no such window", nullptr},
      {"a part of a title", std::nullopt, L"Tapwright", nullptr},
      {"the right class with another window's title", L"Notepad", fixtureTitle, nullptr},
      {"a class nobody registered", L"NoSuchClassAnywhere", std::nullopt, nullptr},
  };
  for (const FindCase& c : cases) {
    SCOPED_TRACE(c.what);
    std::optional<std::string> className;
    std::optional<std::string> title;
    // An absent part has to stay absent; an empty text in its place would be a different question.
    if (c.className) className = WideToUtf8(*c.className);
    if (c.title) title = WideToUtf8(*c.title);
    EXPECT_EQ(windows_.FindTopLevel(className, title), H(c.expected));
  }
}

// Scripts write titles lower-cased; the system's comparison folds letters beyond ASCII as well.
TEST_F(WindowSystemTest, FindsTitlesWhateverTheLetterCaseOfLettersBeyondAscii) {
  // Full-width Latin, letters with umlauts, Greek and Cyrillic: folding only A to Z would miss all
  // of these.
  const std::vector<std::wstring> titles = {L"Ｆｕｌｌ－ｗｉｄｔｈ ＡＢＣ 全角", L"Äpfel und Öl",
                                            L"Ελληνικά Русский"};
  for (const std::wstring& title : titles) {
    SCOPED_TRACE(WideToUtf8(title));
    ASSERT_TRUE(SetWindowTextW(fixture_->window(), title.c_str()));
    // Guards the test itself: a title that folding leaves alone would be found even by an exact
    // comparison.
    ASSERT_NE(Lower(title), title);
    EXPECT_EQ(windows_.FindTopLevel(std::nullopt, WideToUtf8(Lower(title))), H(fixture_->window()));
    EXPECT_EQ(windows_.FindTopLevel(std::nullopt, WideToUtf8(Upper(title))), H(fixture_->window()));
  }
}

// Each answer is passed back as the place to search on from, so the four calls must give the four
// buttons in Z order and a fifth must give 0. Starting with 0 means "from the first child".
TEST_F(WindowSystemTest, FindsTheNthChildOfAClassByRepeatedSearches) {
  // The group box is a button too, and first in the Z order.
  const std::vector<HWND> buttons = {fixture_->groupBox(), fixture_->buttons()[0], fixture_->buttons()[1],
                                     fixture_->buttons()[2]};
  // Window class names are compared without regard to letter case, so both spellings must give the
  // same run.
  for (const std::string className : {"Button", "button"}) {
    SCOPED_TRACE(className);
    WindowHandle after = 0;
    for (std::size_t n = 0; n < buttons.size(); ++n) {
      after = windows_.FindChild(H(fixture_->window()), after, className);
      EXPECT_EQ(after, H(buttons[n])) << "button " << n + 1;
    }
    EXPECT_EQ(windows_.FindChild(H(fixture_->window()), after, className), 0u) << "after the last one";
  }

  struct ChildCase {
    const char* what;
    HWND parent;
    HWND after;
    std::optional<std::string> className;
    HWND expected;
  };
  // The system's own search takes a null parent to mean the desktop and would find notepad there.
  // The last case makes sure that a lost parent handle does not turn into a search of all
  // top-level windows.
  const std::vector<ChildCase> cases = {
      {"notepad's Edit", notepad_->window(), nullptr, "Edit", notepad_->edit()},
      {"any class: the first child", fixture_->window(), nullptr, std::nullopt, fixture_->groupBox()},
      {"any class after the group box", fixture_->window(), fixture_->groupBox(), std::nullopt,
       fixture_->edit()},
      {"no second Edit", fixture_->window(), fixture_->edit(), "Edit", nullptr},
      {"a class that is not there", fixture_->window(), nullptr, "ListBox", nullptr},
      {"only direct children: notepad holds no Button", notepad_->window(), nullptr, "Button", nullptr},
      {"no parent is no window, not the desktop", nullptr, nullptr, "Notepad", nullptr},
  };
  for (const ChildCase& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(windows_.FindChild(H(c.parent), H(c.after), c.className), H(c.expected));
  }
}

// GetParent gives the owner for an owned popup and the parent for a child. ParentOf must give only
// real parents, so the dialog answers 0 although GetParent names notepad.
TEST_F(WindowSystemTest, ParentsAreParentsNotOwners) {
  const HWND dialog = notepad_->OpenFindDialog();
  ASSERT_NE(dialog, nullptr) << "notepad's Find dialog did not open";
  // What makes the dialog's case worth having: the system calls notepad its parent in the GetParent sense.
  ASSERT_EQ(GetParent(dialog), notepad_->window());
  const HWND dialogEdit = FindWindowExW(dialog, nullptr, L"Edit", nullptr);
  ASSERT_NE(dialogEdit, nullptr);

  // Each entry holds a window and the parent expected for it. The fixture's edit shows that lying
  // inside a group box on the screen does not make it that box's child.
  const std::vector<std::pair<const char*, std::pair<HWND, HWND>>> cases = {
      {"notepad's Edit", {notepad_->edit(), notepad_->window()}},
      {"notepad", {notepad_->window(), nullptr}},
      {"the Find dialog's Edit", {dialogEdit, dialog}},
      {"the Find dialog, owned by notepad", {dialog, nullptr}},
      {"the fixture's edit, inside its group box but a child of the window",
       {fixture_->edit(), fixture_->window()}},
      {"the fixture", {fixture_->window(), nullptr}},
  };
  for (const auto& [what, windowAndParent] : cases) {
    SCOPED_TRACE(what);
    EXPECT_EQ(windows_.ParentOf(H(windowAndParent.first)), H(windowAndParent.second));
  }
  EXPECT_EQ(windows_.ClassOf(H(dialog)), "#32770");
  EXPECT_EQ(windows_.ClassOf(H(notepad_->edit())), "Edit");
  // Closes the dialog and waits for it to go, so it is not left open for the next test.
  PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
  EXPECT_TRUE(WaitUntil([&] { return !IsWindow(dialog); }, 5000));
}

// Counts from the top of the Z order, so a smaller number lies higher; -1 means the window is not
// in the list.
std::ptrdiff_t PlaceIn(const std::vector<WindowHandle>& windows, HWND window) {
  const auto found = std::find(windows.begin(), windows.end(), H(window));
  return found == windows.end() ? -1 : found - windows.begin();
}

TEST_F(WindowSystemTest, ListsTopLevelWindowsFromTheTopDownWithTheirOwnersAndVisibility) {
  const HWND dialog = notepad_->OpenFindDialog();
  ASSERT_NE(dialog, nullptr) << "notepad's Find dialog did not open";
  // Hidden windows are top-level windows too.
  const HWND hidden = CreateWindowExW(0, L"Static", L"hidden", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                      GetModuleHandleW(nullptr), nullptr);
  ASSERT_NE(hidden, nullptr);

  const std::vector<WindowHandle> windows = windows_.TopLevelWindows();
  // A set drops duplicates, so equal sizes mean that no window was listed twice.
  EXPECT_EQ(std::set<WindowHandle>(windows.begin(), windows.end()).size(), windows.size()) << "no repeats";
  for (const WindowHandle window : windows) {
    EXPECT_EQ(windows_.ParentOf(window), 0u) << "a child among the top-level windows: " << window;
  }
  const std::ptrdiff_t fixture = PlaceIn(windows, fixture_->window());
  const std::ptrdiff_t notepad = PlaceIn(windows, notepad_->window());
  const std::ptrdiff_t find = PlaceIn(windows, dialog);
  // These checks are needed for the order below: a missing window has place -1, and -1 would count
  // as being above everything.
  EXPECT_GE(fixture, 0);
  EXPECT_GE(notepad, 0);
  EXPECT_GE(find, 0);
  EXPECT_GE(PlaceIn(windows, hidden), 0);
  EXPECT_EQ(PlaceIn(windows, notepad_->edit()), -1);
  // The fixture stays on top of every window that is not; an owned window lies above its owner.
  EXPECT_LT(fixture, notepad);
  EXPECT_LT(find, notepad);

  struct WindowCase {
    const char* what;
    HWND window;
    bool visible;
    HWND owner;
  };
  // Ownership and visibility are separate questions from the Z order. A child window has no owner,
  // so notepad's Edit answers 0 there even though it has a parent.
  const std::vector<WindowCase> cases = {
      {"notepad", notepad_->window(), true, nullptr},
      {"its Find dialog", dialog, true, notepad_->window()},
      {"the fixture", fixture_->window(), true, nullptr},
      {"a hidden window", hidden, false, nullptr},
      {"notepad's Edit, a child", notepad_->edit(), true, nullptr},
  };
  for (const WindowCase& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(windows_.IsVisible(H(c.window)), c.visible);
    EXPECT_EQ(windows_.OwnerWindow(H(c.window)), H(c.owner));
  }
  // This window belongs to the test's own thread and can be destroyed directly; the dialog belongs
  // to notepad, which has to be asked.
  DestroyWindow(hidden);
  PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
  EXPECT_TRUE(WaitUntil([&] { return !IsWindow(dialog); }, 5000));
}

TEST_F(WindowSystemTest, SendsLeftButtonMessagesWithoutTheCursor) {
  // The cursor waits outside the fixture, so nothing the system makes of it lands there.
  const POINT away{-150, -100};
  ASSERT_TRUE(fixture_->TakeForeground(away));
  const POINT cursor = FixtureWindow::ToScreen(away);
  // A free point, the last pixel of the 400 by 300 fixture, and a point well outside it. The
  // message goes to the handle whatever the point is, so even the outside one must arrive
  // unchanged.
  const std::vector<POINT> points = {FixtureWindow::kFreePoint, {399, 299}, {1000, 700}};
  for (const POINT point : points) {
    SCOPED_TRACE(std::to_string(point.x) + "," + std::to_string(point.y));
    fixture_->ClearMessages();
    // The form mouse messages use: x in the low 16 bits, y in the high 16. For {399, 299} that is
    // 0x018F and 0x012B, together 0x012B018F. It holds only because no coordinate here is negative
    // or above 65535.
    const auto packed = static_cast<std::uint32_t>(point.x | point.y << 16);
    windows_.SendLeftButtonMessage(H(fixture_->window()), true, packed);
    windows_.SendLeftButtonMessage(H(fixture_->window()), false, packed);
    // Sent, not posted: both have been handled by the time the calls return.
    EXPECT_EQ(fixture_->Messages(), (std::vector<MouseMessage>{{WM_LBUTTONDOWN, point.x, point.y, 0},
                                                               {WM_LBUTTONUP, point.x, point.y, 0}}));
    EXPECT_EQ(fixture_->WParams(), (std::vector<WPARAM>{0, 0})) << "no key flags, not even the button's";
    POINT seen{};
    // The clicks are messages to a window, not input, so the real cursor must not have moved.
    ASSERT_TRUE(GetCursorPos(&seen));
    EXPECT_EQ(seen.x, cursor.x);
    EXPECT_EQ(seen.y, cursor.y);
  }
}

TEST_F(WindowSystemTest, TextsRoundTripThroughAnotherProgramsEdit) {
  // The empty text comes last, after one that is not empty, so it shows that the Edit is really
  // cleared. The characters outside the basic plane take two UTF-16 units each.
  const std::vector<std::string> texts = {
      "日本語のテキスト", "ｶﾀｶﾅ と ASCII, mixed", "outside the basic plane: 😀𠮷", "two\r\nlines", "",
  };
  const WindowHandle edit = H(notepad_->edit());
  for (const std::string& text : texts) {
    SCOPED_TRACE(text);
    EXPECT_TRUE(windows_.SetTextOf(edit, text));
    // Read back in two ways: a fault that SetTextOf and TextOf shared would cancel out if only the
    // pair were compared.
    EXPECT_EQ(WideToUtf8(notepad_->Text()), text) << "as notepad itself reports it";
    EXPECT_EQ(windows_.TextOf(edit, 1024), text);
  }
}

TEST_F(WindowSystemTest, TextIsCutToTheBufferWithoutHalfACharacter) {
  // Varied characters, so a wrong cut shows as a wrong text and not just a wrong length.
  std::wstring long2000;
  const std::wstring pattern = L"あいうえおかきくけこ0123456789";
  while (long2000.size() < 2000) long2000 += pattern;
  long2000.resize(2000);
  const std::wstring emoji = L"\U0001F600";
  // The cut cases depend on this character being a surrogate pair, two units of wchar_t.
  ASSERT_EQ(emoji.size(), 2u);

  // bufferUnits counts UTF-16 units with the terminator included, so a buffer of 1024 holds 1023
  // units of text.
  struct CutCase {
    const char* what;
    std::wstring text;
    std::size_t bufferUnits;
    std::wstring expected;
  };
  // With 1022 letters in front, the pair's first half would be unit 1023 and its second half would
  // not fit, so the half is dropped and 1022 remain. With 1021 letters, the pair ends exactly at
  // unit 1023 and stays. Sizes 1 and 0 leave no room for text and must give an empty one.
  const std::vector<CutCase> cases = {
      {"2000 characters through 1024 units", long2000, 1024, long2000.substr(0, 1023)},
      {"exactly what fits", long2000.substr(0, 1023), 1024, long2000.substr(0, 1023)},
      {"a pair cut in half loses its first half", std::wstring(1022, L'a') + emoji + L"b", 1024,
       std::wstring(1022, L'a')},
      {"a pair that just fits stays", std::wstring(1021, L'a') + emoji + L"b", 1024,
       std::wstring(1021, L'a') + emoji},
      {"a whole text through a larger buffer", L"短い", 1024, L"短い"},
      {"one unit holds only the terminator", L"abc", 1, L""},
      {"no buffer at all", L"abc", 0, L""},
  };
  const WindowHandle edit = H(notepad_->edit());
  for (const CutCase& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(SetWindowTextW(notepad_->edit(), c.text.c_str()));
    // Makes sure notepad holds the whole text, so any shortening seen below comes from TextOf.
    ASSERT_EQ(notepad_->Text(), c.text);
    EXPECT_EQ(windows_.TextOf(edit, c.bufferUnits), WideToUtf8(c.expected));
  }
}

TEST_F(WindowSystemTest, WaitsForAProgramToBeReadyForInput) {
  const WindowOwner owner = windows_.OwnerOf(H(notepad_->window()));
  ASSERT_NE(owner.process, 0u);
  EXPECT_EQ(owner.process, notepad_->processId());
  // Three outcomes are kept apart: ready, no such process, and still not ready when the time is
  // up. A script would have to treat the last two differently.
  EXPECT_EQ(windows_.WaitForIdle(owner.process, 5000), IdleWaitResult::kIdle);
  EXPECT_EQ(windows_.WaitForIdle(0xFFFFFFF0u, 100), IdleWaitResult::kFailed)
      << "a process that does not exist";

  // A program held before its first instruction never becomes ready, however long one waits.
  STARTUPINFOW startup{};
  // The system requires the structure's size to be filled in before the call.
  startup.cb = sizeof startup;
  PROCESS_INFORMATION held{};
  // An array and not a literal, because CreateProcessW may write into the command line it is
  // given.
  wchar_t commandLine[] = L"notepad.exe";
  ASSERT_TRUE(CreateProcessW(nullptr, commandLine, nullptr, nullptr, FALSE, CREATE_SUSPENDED, nullptr,
                             nullptr, &startup, &held));
  // The process exists, so the answer must be a timeout and not a failure.
  EXPECT_EQ(windows_.WaitForIdle(held.dwProcessId, 200), IdleWaitResult::kTimedOut);
  // The process is never resumed, so it would stay behind suspended if it were not ended here. The
  // handles are closed after the wait, which needs one of them.
  TerminateProcess(held.hProcess, 1);
  WaitForSingleObject(held.hProcess, 5000);
  CloseHandle(held.hThread);
  CloseHandle(held.hProcess);
}

TEST_F(WindowSystemTest, PlacesAndOrdersTheFixturesWindowsWhereTheyWerePut) {
  const RECT& screen = FixtureWindow::kScreenRect;
  const RECT& edit = FixtureWindow::kEdit;
  // The fixture's layout is known in constants. A child's rectangle is given within the fixture,
  // so the window's left and top are added to compare it on the screen.
  EXPECT_EQ(windows_.RectOf(H(fixture_->window())),
            (WindowRect{screen.left, screen.top, screen.right, screen.bottom}));
  EXPECT_EQ(windows_.RectOf(H(fixture_->edit())),
            (WindowRect{screen.left + edit.left, screen.top + edit.top, screen.left + edit.right,
                        screen.top + edit.bottom}));
  EXPECT_EQ(windows_.ClientToScreen(H(fixture_->window()), {5, 7}),
            (ScreenPoint{screen.left + 5, screen.top + 7}));
  EXPECT_EQ(
      windows_.ClientToScreen(H(fixture_->groupBox()), {0, 0}),
      (ScreenPoint{screen.left + FixtureWindow::kGroupBox.left, screen.top + FixtureWindow::kGroupBox.top}));

  // Z order among the children: creation order, the group box on top.
  EXPECT_EQ(windows_.NextSibling(H(fixture_->groupBox())), H(fixture_->edit()));
  EXPECT_EQ(windows_.NextSibling(H(fixture_->edit())), H(fixture_->buttons()[0]));
  EXPECT_EQ(windows_.NextSibling(H(fixture_->buttons()[2])), 0u) << "the last child";
  EXPECT_EQ(windows_.ClassOf(H(fixture_->groupBox())), "Button");
  EXPECT_EQ(windows_.TextOf(H(fixture_->edit()), 1024), WideToUtf8(FixtureWindow::kEditText));
}

TEST_F(WindowSystemTest, FindsTheWindowUnderAPoint) {
  const RECT& edit = FixtureWindow::kEdit;
  const POINT editCentre =
      FixtureWindow::ToScreen({(edit.left + edit.right) / 2, (edit.top + edit.bottom) / 2});
  const WindowHandle overEdit = windows_.AtPoint({editCentre.x, editCentre.y});
  // Wine answers with the group box, which lies above the edit, for a window of another thread: whoever wants
  // the edit has to look past it.
  EXPECT_EQ(overEdit, H(fixture_->groupBox()))
      << "edit " << H(fixture_->edit()) << ", group box " << H(fixture_->groupBox()) << ", got " << overEdit;

  const RECT& button = FixtureWindow::kButtons[1];
  const POINT buttonCentre =
      FixtureWindow::ToScreen({(button.left + button.right) / 2, (button.top + button.bottom) / 2});
  // No other control lies over this button, so unlike the edit it is found directly.
  EXPECT_EQ(windows_.AtPoint({buttonCentre.x, buttonCentre.y}), H(fixture_->buttons()[1]));
  const POINT free = FixtureWindow::ToScreen(FixtureWindow::kFreePoint);
  // Where no control lies, the answer is the fixture itself.
  EXPECT_EQ(windows_.AtPoint({free.x, free.y}), H(fixture_->window()));

  // Left of and below the fixture, and the far corner of the screen.
  for (const ScreenPoint outside : {ScreenPoint{150, 300}, ScreenPoint{400, 500}, ScreenPoint{1279, 1023}}) {
    SCOPED_TRACE(std::to_string(outside.x) + "," + std::to_string(outside.y));
    const HWND found = reinterpret_cast<HWND>(static_cast<std::uintptr_t>(windows_.AtPoint(outside)));
    // Compares the top-level window of whatever was found, so one of the fixture's children would
    // fail here too. What lies at these points is up to the desktop, and nothing at all is also
    // accepted.
    EXPECT_NE(GetAncestor(found, GA_ROOT), fixture_->window());
  }
}

TEST_F(WindowSystemTest, MovesTheCursor) {
  Win32InputDevice input;
  // Each target differs from the one before, so a move that did nothing cannot pass. The two
  // corners check that the edges of a 1280 by 1024 screen are reached exactly.
  for (const POINT target : {POINT{321, 234}, POINT{0, 0}, POINT{1279, 1023}, POINT{640, 512}}) {
    SCOPED_TRACE(std::to_string(target.x) + "," + std::to_string(target.y));
    input.SetCursorPosition(target.x, target.y);
    // The X server takes the move in its own time; Wine's answer may lag it a moment.
    POINT cursor{-1, -1};
    EXPECT_TRUE(WaitUntil(
        [&] { return GetCursorPos(&cursor) && cursor.x == target.x && cursor.y == target.y; }, 2000))
        << "cursor at " << cursor.x << "," << cursor.y;
  }
}

TEST_F(WindowSystemTest, WheelTurnsArriveWithTheirDeltas) {
  // The wheel is real input and goes where the system sends it, so the fixture has to be in front
  // and ready to receive it.
  ASSERT_TRUE(fixture_->TakeForeground());
  Win32InputDevice input;
  // One notch is 120. The others show that the amount goes through as given: several notches at
  // once, -250, which is no whole number of notches, and a single unit; the sign gives the
  // direction.
  for (const int delta : {120, -250, -120, 360, 1}) {
    SCOPED_TRACE(delta);
    fixture_->ClearMessages();
    input.SendWheel(delta);
    EXPECT_EQ(fixture_->WaitForMessages(1), (std::vector<MouseMessage>{{WM_MOUSEWHEEL, 0, 0, delta}}));
  }
}

// Each call on a window that is not one answers "nothing" at once.
struct QuietCall {
  // The name is printed when the call fails its check, since all of them run in one loop.
  const char* what;
  // Returns true when the call reported nothing, in whatever form its result has: 0, false, an
  // empty text or no value.
  std::function<bool(WindowSystem&, WindowHandle)> failsQuietly;
};

// Calls with a result are listed here, each with its own test for "nothing". They run once for
// each bad handle, so they must not depend on one another.
const std::vector<QuietCall> kQuietCalls = {
    {"Exists", [](WindowSystem& w, WindowHandle h) { return !w.Exists(h); }},
    {"FindChild", [](WindowSystem& w, WindowHandle h) { return w.FindChild(h, 0, std::nullopt) == 0; }},
    {"ParentOf", [](WindowSystem& w, WindowHandle h) { return w.ParentOf(h) == 0; }},
    {"NextSibling", [](WindowSystem& w, WindowHandle h) { return w.NextSibling(h) == 0; }},
    {"RectOf", [](WindowSystem& w, WindowHandle h) { return !w.RectOf(h).has_value(); }},
    {"ClientToScreen",
     [](WindowSystem& w, WindowHandle h) {
       return !w.ClientToScreen(h, {1, 1}).has_value();
     }},
    {"ClassOf", [](WindowSystem& w, WindowHandle h) { return w.ClassOf(h).empty(); }},
    {"IsVisible", [](WindowSystem& w, WindowHandle h) { return !w.IsVisible(h); }},
    {"OwnerWindow", [](WindowSystem& w, WindowHandle h) { return w.OwnerWindow(h) == 0; }},
    {"TextOf", [](WindowSystem& w, WindowHandle h) { return w.TextOf(h, 1024).empty(); }},
    {"SetTextOf", [](WindowSystem& w, WindowHandle h) { return !w.SetTextOf(h, "text"); }},
    {"IsMinimised", [](WindowSystem& w, WindowHandle h) { return !w.IsMinimised(h); }},
    {"Restore", [](WindowSystem& w, WindowHandle h) { return !w.Restore(h); }},
    {"SetForeground", [](WindowSystem& w, WindowHandle h) { return !w.SetForeground(h); }},
    {"BringToTop", [](WindowSystem& w, WindowHandle h) { return !w.BringToTop(h); }},
    {"Move", [](WindowSystem& w, WindowHandle h) { return !w.Move(h, 1, 2, 30, 40); }},
    {"OwnerOf",
     [](WindowSystem& w, WindowHandle h) {
       // Both numbers must be 0; half an answer would pass for a real owner.
       const WindowOwner owner = w.OwnerOf(h);
       return owner.thread == 0 && owner.process == 0;
     }},
};

TEST_F(WindowSystemTest, EveryCallOnAWindowThatIsNotOneFailsQuietly) {
  // The broadcast handle is the delicate one: a text sent to it would rename every top-level
  // window that takes the message. The others are null, stale and never used.
  const std::vector<std::pair<const char*, WindowHandle>> handles = {
      {"no window", 0},
      {"the broadcast handle, which would reach every top-level window", 0xFFFF},
      {"a destroyed window", DestroyedWindow()},
      {"a number that was never a handle", 0x7FFFFFF0},
  };
  // Taken before the calls, because SetForeground, BringToTop and Restore are among them and must
  // leave the foreground as it is.
  const HWND foreground = GetForegroundWindow();
  for (const auto& [what, handle] : handles) {
    SCOPED_TRACE(what);
    for (const QuietCall& call : kQuietCalls) EXPECT_TRUE(call.failsQuietly(windows_, handle)) << call.what;
    // Nothing to answer; what they must not do is checked below.
    windows_.PressButton(handle);
    // Press and release at 16,16. If a handle were taken for a broadcast, the fixture would record
    // them.
    windows_.SendLeftButtonMessage(handle, true, 0x00100010);
    windows_.SendLeftButtonMessage(handle, false, 0x00100010);
  }
  EXPECT_EQ(GetForegroundWindow(), foreground);
  // Neither the broadcast text nor the clicks reached anybody.
  EXPECT_EQ(fixture_->Messages(), std::vector<MouseMessage>{});
  EXPECT_EQ(WindowText(fixture_->window()), FixtureWindow::kTitle);
  EXPECT_EQ(windows_.TextOf(H(fixture_->edit()), 1024), WideToUtf8(FixtureWindow::kEditText));
}

// Holds a program's window thread where it is, as a hang would, until the end of the scope.
class HeldThread {
 public:
  // Opens the thread with no more than the right to suspend and resume it. Both the open and the
  // suspend may fail, so a caller has to ask held() before relying on the hang.
  explicit HeldThread(DWORD threadId) : thread_(OpenThread(THREAD_SUSPEND_RESUME, FALSE, threadId)) {
    // SuspendThread gives the earlier suspend count, which may well be 0; only -1 means failure.
    held_ = thread_ != nullptr && SuspendThread(thread_) != static_cast<DWORD>(-1);
  }
  // Resumes only what was really suspended, as an extra resume could undo somebody else's hold. It
  // has to come before the handle is closed.
  ~HeldThread() {
    if (held_) ResumeThread(thread_);
    if (thread_ != nullptr) CloseHandle(thread_);
  }
  // A copy would resume the thread a second time and close the same handle twice.
  HeldThread(const HeldThread&) = delete;
  HeldThread& operator=(const HeldThread&) = delete;
  bool held() const { return held_; }

 private:
  HANDLE thread_;
  bool held_ = false;
};

TEST_F(WindowSystemTest, AProgramThatDoesNotAnswerCostsABoundedWaitAndNothingElse) {
  // A known text to compare with at the end. It also shows that the Edit answers before it is
  // held.
  ASSERT_TRUE(windows_.SetTextOf(H(notepad_->edit()), "before"));
  {
    // The inner scope is what ends the hang: the destructor resumes notepad's thread, and without
    // that the wait further down could never succeed.
    HeldThread hung(GetWindowThreadProcessId(notepad_->window(), nullptr));
    ASSERT_TRUE(hung.held());
    // The text is there but cannot be fetched; no answer is reported as an empty text, like a
    // missing window.
    EXPECT_EQ(windows_.TextOf(H(notepad_->edit()), 1024), "");
    EXPECT_FALSE(windows_.SetTextOf(H(notepad_->edit()), "during"));
    // Gives no result to check. What counts is that it comes back at all while the thread is held.
    windows_.PressButton(H(notepad_->edit()));
    // Not a message: the window is still there.
    EXPECT_TRUE(windows_.Exists(H(notepad_->edit())));
  }
  // Nothing sent while it hung arrives late: once it answers again, it still holds the text from before.
  std::string after;
  // An empty text means notepad has not answered yet, so the reading is repeated for up to ten
  // seconds. If the text given up on had been delivered after all, "during" would be found in
  // place of "before".
  EXPECT_TRUE(WaitUntil(
      [&] {
        after = windows_.TextOf(H(notepad_->edit()), 1024);
        return !after.empty();
      },
      10000));
  EXPECT_EQ(after, "before");
}

}  // namespace
}  // namespace tapwright
