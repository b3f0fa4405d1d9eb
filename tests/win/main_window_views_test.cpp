// The main window and its panel inside this test process, where a test can reach what another process cannot:
// a dropped file list, the colours a control paints with.
#include <windows.h>
#include <commctrl.h>
#include <gtest/gtest.h>
#include <ole2.h>
#include <shlobj.h>

#include <string>
#include <vector>

#include "held_keys.h"
#include "in_process_main_window.h"
#include "platform/win32/wide_text.h"
#include "platform/win32/win32_platform.h"
#include "program_windows.h"
#include "shell/win32/main_window.h"
#include "shell/win32/number_boxes.h"
#include "tapwright_session.h"
#include "temp_folder.h"
#include "wait_until.h"

namespace tapwright {
namespace {

using testing::DropBlock;
using testing::HeldKeys;
using testing::InProcessMainWindow;
using testing::MenuCaption;
using testing::Pump;
using testing::TempFolder;
using testing::WaitUntil;
using testing::WindowText;
using testing::WriteFileBytes;

// Drives the main window from its own thread: a test posts or sends messages to the controls, lets
// the queue run, then reads back text, focus, styles, menu state or screen pixels. A posted
// message has no effect until the test pumps, so the waits pump inside their conditions. Tests on
// the shown window pump through the program's own order, dialog keys first, because Tab and Enter
// depend on it. The last test needs no main window: it puts the number boxes on a bare parent and
// asks their frame for colours through a memory device context.
TEST_F(InProcessMainWindow, ADroppedMacroFileLoadsAndOtherPathsAreTypedIn) {
  const std::string macro = folder_.PathOf("落とす.TXT");
  // "KEY 落下" in code page 932.
  ASSERT_TRUE(WriteFileBytes(macro, "KEY \x97\x8e\x89\xba\r\n"));
  const std::string other = folder_.PathOf("画像.png");
  ASSERT_TRUE(WriteFileBytes(other, "x"));

  PostMessageW(editor_, WM_DROPFILES,
               reinterpret_cast<WPARAM>(DropBlock({Utf8ToWide(macro), Utf8ToWide(other)})), 0);
  EXPECT_TRUE(WaitUntil(
      [&] {
        Pump();
        return WindowText(editor_) == L"KEY 落下\r\n";
      },
      5000))
      << WideToUtf8(WindowText(editor_));

  // Selecting everything lets the typed path replace the macro's text; otherwise the editor would
  // hold both and never equal the path alone.
  SendMessageW(editor_, EM_SETSEL, 0, -1);
  PostMessageW(editor_, WM_DROPFILES, reinterpret_cast<WPARAM>(DropBlock({Utf8ToWide(other)})), 0);
  EXPECT_TRUE(WaitUntil(
      [&] {
        Pump();
        return WindowText(editor_) == Utf8ToWide(other);
      },
      5000))
      << WideToUtf8(WindowText(editor_));
}

// The captions of the menu bar, in order, and the pop-up under the one with that caption.
std::vector<std::wstring> BarCaptions(HWND window) {
  std::vector<std::wstring> captions;
  const HMENU bar = GetMenu(window);
  // GetMenuItemCount gives -1 when there is no menu, so the loop is skipped and the list comes
  // back empty, which the caller asserts against.
  for (int i = 0; i < GetMenuItemCount(bar); ++i) captions.push_back(MenuCaption(bar, i));
  return captions;
}

TEST_F(InProcessMainWindow, TheHelpMenuEnablesItsFileItemsFromWhatIsThereWhenItOpens) {
  const std::vector<std::wstring> captions = BarCaptions(window_->hwnd());
  ASSERT_FALSE(captions.empty());
  EXPECT_EQ(captions.front(), L"ファイル(&F)");
  EXPECT_EQ(captions.back(), L"ヘルプ(&H)");
  // The position on the bar serves twice: to fetch the pop-up here and as the low word of the
  // WM_INITMENUPOPUP parameter below.
  const int helpIndex = static_cast<int>(captions.size()) - 1;
  const HMENU help = GetSubMenu(GetMenu(window_->hwnd()), helpIndex);
  const std::vector<std::wstring> items = {L"ReadMeを開く(&R)...",
                                           L"操作記録名一覧を開く(&T)...",
                                           L"作者のHPへ(&H)",
                                           L"バージョン情報(&V)...",
                                           L"",
                                           L"自動更新(&U)..."};
  // This has to be an ASSERT: the loop below indexes items by menu position and would run past its
  // end if the menu were longer.
  ASSERT_EQ(GetMenuItemCount(help), static_cast<int>(items.size()));
  for (int i = 0; i < GetMenuItemCount(help); ++i) {
    EXPECT_EQ(MenuCaption(help, i), items[static_cast<std::size_t>(i)]) << i;
  }
  // For a position that does not exist GetMenuState returns all bits set, so such an item counts
  // as disabled.
  const auto enabled = [&](int index) { return (GetMenuState(help, index, MF_BYPOSITION) & MF_GRAYED) == 0; };

  struct Case {
    std::vector<const char*> files;
    bool readMe, commandList, update;
  };
  // Between them the cases show each file item both enabled and grey, and the second shows the
  // ReadMe item turning grey again.
  const Case cases[] = {
      {{"ReadMe.txt"}, true, false, false},
      {{"操作記録名一覧.txt", "Update.exe"}, false, true, true},
  };
  for (const Case& c : cases) {
    // The cases share one folder, so all three files go first. Without this the second case would
    // still find ReadMe.txt from the first and item 0 would stay enabled.
    for (const char* name : {"ReadMe.txt", "操作記録名一覧.txt", "Update.exe"}) {
      DeleteFileW(Utf8ToWide(folder_.PathOf(name)).c_str());
    }
    for (const char* name : c.files) ASSERT_TRUE(WriteFileBytes(folder_.PathOf(name), "x"));
    // What the system sends as the menu opens.
    SendMessageW(window_->hwnd(), WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(help),
                 MAKELPARAM(helpIndex, FALSE));
    EXPECT_EQ(enabled(0), c.readMe);
    EXPECT_EQ(enabled(1), c.commandList);
    EXPECT_TRUE(enabled(2));
    EXPECT_TRUE(enabled(3));
    EXPECT_EQ(enabled(5), c.update);
  }
}

TEST_F(InProcessMainWindow, PlaybackLocksTheControlsAndTheTitleCountsDown) {
  SetWindowTextW(editor_, L"loop 2\r\n300");
  const HWND play = FindWindowExW(window_->hwnd(), nullptr, L"Button", L"再生");
  ASSERT_NE(play, nullptr);
  std::vector<std::wstring> titles;
  bool lockedSeen = false;
  // The playback runs inside the click; a timer looks at the window meanwhile.
  struct Watch {
    HWND main;
    HWND play;
    std::vector<std::wstring>* titles;
    bool* locked;
  } watch{window_->hwnd(), play, &titles, &lockedSeen};
  // A timer callback is a plain function pointer, so the lambda cannot capture anything and
  // reaches the watch through this static. It points at locals of this test, which is why the
  // timer is killed before the test ends.
  static Watch* current = nullptr;
  current = &watch;
  const UINT_PTR timer = SetTimer(nullptr, 0, 50, [](HWND, UINT, UINT_PTR, DWORD) {
    const std::wstring title = WindowText(current->main);
    // The idle title is skipped, so looks taken before or after the countdown add nothing to the
    // list.
    if (title == L"Tapwright") return;
    // Several looks can fall within one pass; a title is kept only when it differs from the last
    // one, which leaves one entry for each pass.
    if (current->titles->empty() || current->titles->back() != title) current->titles->push_back(title);
    if (!IsWindowEnabled(current->play)) *current->locked = true;
  });
  // Within one thread SendMessageW calls the button's window procedure directly and returns when
  // the click has been handled, so the checks after it see the state after playback.
  SendMessageW(play, BM_CLICK, 0, 0);
  KillTimer(nullptr, timer);
  EXPECT_TRUE(lockedSeen);
  EXPECT_EQ(titles, (std::vector<std::wstring>{L"残り2回", L"残り1回"}));
  EXPECT_EQ(WindowText(window_->hwnd()), L"Tapwright");
  EXPECT_TRUE(IsWindowEnabled(play));
  EXPECT_EQ(GetWindowLongW(editor_, GWL_STYLE) & ES_READONLY, 0);
}

// The message loop of the program: the dialog keys first.
void PumpAsTheProgram(const MainWindow& window) {
  MSG message;
  // Empties the queue and returns without waiting for more, so work that arrives later needs
  // another call.
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    // A message taken as a dialog key must not be dispatched too, or the same Tab would move the
    // focus and also reach the control.
    if (window.HandleDialogKeys(message)) continue;
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

class ShownMainWindow : public InProcessMainWindow {
 protected:
  void SetUp() override {
    InProcessMainWindow::SetUp();
    ShowWindow(window_->hwnd(), SW_SHOW);
    SetForegroundWindow(window_->hwnd());
    PumpAsTheProgram(*window_);
  }
  HWND Button(const wchar_t* caption) const {
    return FindWindowExW(window_->hwnd(), nullptr, L"Button", caption);
  }
  HWND Panel() const { return FindWindowExW(window_->hwnd(), nullptr, L"TapwrightPanel", nullptr); }
  HWND Box(int index) const {
    HWND box = FindWindowExW(Panel(), nullptr, L"Edit", nullptr);
    for (int i = 0; i < index; ++i) box = FindWindowExW(Panel(), box, L"Edit", nullptr);
    return box;
  }
  void Press(int key, std::initializer_list<int> held = {}) {
    const HeldKeys keys(held);
    PostMessageW(GetFocus(), WM_KEYDOWN, key, 1);
    PostMessageW(GetFocus(), WM_KEYUP, key, 0xC0000001);
    PumpAsTheProgram(*window_);
  }
};

// Describes a window for failure messages; cutting the text to eight characters keeps a long
// script out of them.
std::wstring NameOf(HWND window) {
  wchar_t className[64] = {};
  GetClassNameW(window, className, 64);
  return std::wstring(className) + L" " + WindowText(window).substr(0, 8);
}

TEST_F(ShownMainWindow, TabMovesTheFocusThroughTheControlsInOrder) {
  SetWindowTextW(editor_, L"ab");
  SendMessageW(editor_, EM_SETSEL, 1, 1);
  const HWND tree = FindWindowExW(window_->hwnd(), nullptr, WC_TREEVIEWW, nullptr);
  const std::vector<HWND> order = {Button(L"記録"), Button(L"再生"), Button(L"クリア"),
                                   Button(L"保存"), Button(L"読込"), tree,
                                   Box(0),          Box(1),          Box(2),
                                   editor_};
  SetFocus(order[0]);
  for (std::size_t i = 1; i < order.size(); ++i) {
    Press(VK_TAB);
    EXPECT_EQ(GetFocus(), order[i]) << i << ": " << WideToUtf8(NameOf(GetFocus()));
  }
  // In the editor Tab is a character; Ctrl+Tab leaves it, round to the first button.
  Press(VK_TAB);
  EXPECT_EQ(GetFocus(), editor_);
  EXPECT_EQ(WindowText(editor_), L"a\tb");
  Press(VK_TAB, {VK_CONTROL});
  EXPECT_EQ(GetFocus(), order[0]);
  Press(VK_TAB, {VK_SHIFT});
  EXPECT_EQ(GetFocus(), editor_);
  Press(VK_TAB, {VK_CONTROL, VK_SHIFT});
  EXPECT_EQ(GetFocus(), Box(2));
  EXPECT_EQ(WindowText(editor_), L"a\tb");
}

TEST_F(ShownMainWindow, TheFocusedButtonIsTheDefaultAndEnterPressesIt) {
  const HWND clear = Button(L"クリア");
  const HWND record = Button(L"記録");
  SetWindowTextW(editor_, L"KEY 元のスクリプト");
  SetFocus(record);
  Press(VK_TAB);
  Press(VK_TAB);
  ASSERT_EQ(GetFocus(), clear);
  // The button type is a number in the low bits, not a flag, so it is masked out and compared
  // whole.
  EXPECT_EQ(GetWindowLongW(clear, GWL_STYLE) & BS_TYPEMASK, BS_DEFPUSHBUTTON);
  EXPECT_EQ(GetWindowLongW(record, GWL_STYLE) & BS_TYPEMASK, BS_PUSHBUTTON);
  Press(VK_RETURN);
  EXPECT_EQ(WindowText(editor_), L"");
  // The cleared script comes back with Ctrl+Z in the editor, which has the focus now.
  EXPECT_EQ(GetFocus(), editor_);
  EXPECT_EQ(GetWindowLongW(clear, GWL_STYLE) & BS_TYPEMASK, BS_PUSHBUTTON);
  {
    const HeldKeys keys{VK_CONTROL};
    PostMessageW(editor_, WM_KEYDOWN, 'Z', 1);
    PostMessageW(editor_, WM_KEYUP, 'Z', 0xC0000001);
    PumpAsTheProgram(*window_);
  }
  EXPECT_EQ(WindowText(editor_), L"KEY 元のスクリプト");
}

TEST_F(ShownMainWindow, ADroppedMacroReplacesTheScriptAsOneUndoStep) {
  const std::string macro = folder_.PathOf("置き換え.tpw");
  ASSERT_TRUE(WriteFileBytes(macro, "KEY new\r\n"));
  SetWindowTextW(editor_, L"KEY old");
  PostMessageW(editor_, WM_DROPFILES, reinterpret_cast<WPARAM>(DropBlock({Utf8ToWide(macro)})), 0);
  ASSERT_TRUE(WaitUntil(
      [&] {
        PumpAsTheProgram(*window_);
        return WindowText(editor_) == L"KEY new\r\n";
      },
      5000));
  // A single undo must restore the old script. Loading with a plain WM_SETTEXT would empty the
  // undo buffer, and a separate delete and insert would need more than one step.
  SendMessageW(editor_, EM_UNDO, 0, 0);
  EXPECT_EQ(WindowText(editor_), L"KEY old");
}

TEST_F(ShownMainWindow, ValuesOutsideABoxsRangeAreBroughtIntoItWhenTheBoxLosesTheFocus) {
  struct Case {
    int box;
    const wchar_t* set;
    const wchar_t* shown;
  };
  const Case cases[] = {
      {0, L"12345", L"9999"}, {0, L"0", L"0"}, {0, L"", L"0"},         {0, L"0042", L"42"},
      {1, L"0", L"1"},        {1, L"", L"1"},  {1, L"50000", L"9999"}, {1, L"250", L"250"},
      {2, L"0", L"25"},       {2, L"", L"25"}, {2, L"9999", L"400"},   {2, L"0150", L"150"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(WideToUtf8(c.set));
    SetFocus(Box(c.box));
    SendMessageW(Box(c.box), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(c.set));
    SetFocus(editor_);
    PumpAsTheProgram(*window_);
    EXPECT_EQ(WindowText(Box(c.box)), c.shown);
  }
  // Typing stops at four digits.
  SetFocus(Box(0));
  SendMessageW(Box(0), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L""));
  for (const wchar_t digit : std::wstring(L"12345")) SendMessageW(Box(0), WM_CHAR, digit, 1);
  EXPECT_EQ(WindowText(Box(0)), L"1234");
  // The speed box takes three.
  SetFocus(Box(2));
  SendMessageW(Box(2), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L""));
  for (const wchar_t digit : std::wstring(L"1234")) SendMessageW(Box(2), WM_CHAR, digit, 1);
  EXPECT_EQ(WindowText(Box(2)), L"123");
}

// The panel's boxes as painted on the screen after the window grew: the digit of the repeat box shows.
TEST_F(ShownMainWindow, EverythingRepaintsAfterTheWindowGrows) {
  SetWindowPos(window_->hwnd(), nullptr, 0, 0, 333, 400, SWP_NOZORDER);
  PumpAsTheProgram(*window_);
  SetWindowPos(window_->hwnd(), nullptr, 0, 0, 700, 760, SWP_NOZORDER);
  // The condition is never true, so this is a pause of half a second that keeps pumping and lets
  // the painting finish before pixels are read.
  WaitUntil(
      [&] {
        PumpAsTheProgram(*window_);
        return false;
      },
      500);
  RECT box{};
  GetClientRect(Box(0), &box);
  // Converts both corners of the rectangle to screen coordinates, which the screen's device
  // context expects.
  MapWindowPoints(Box(0), nullptr, reinterpret_cast<POINT*>(&box), 2);
  const HDC screen = GetDC(nullptr);
  int dark = 0;
  for (int y = box.top; y < box.bottom; ++y) {
    for (int x = box.left; x < box.right; ++x) {
      const COLORREF pixel = GetPixel(screen, x, y);
      // A pixel that cannot be read comes back as CLR_INVALID, whose channels are all 255, so it
      // does not count as dark.
      if (GetRValue(pixel) < 100 && GetGValue(pixel) < 100 && GetBValue(pixel) < 100) ++dark;
    }
  }
  ReleaseDC(nullptr, screen);
  EXPECT_GT(dark, 5) << "the repeat box shows no digit";
}

TEST(NumberBoxes, FocusedBoxTurnsCyanAndItsLabelBlue) {
  const HWND parent = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 300, 200, nullptr, nullptr,
                                      GetModuleHandleW(nullptr), nullptr);
  const HWND tips = CreateWindowExW(0, TOOLTIPS_CLASSW, nullptr, WS_POPUP, 0, 0, 0, 0, parent, nullptr,
                                    GetModuleHandleW(nullptr), nullptr);
  {
    NumberBoxes boxes;
    ASSERT_TRUE(boxes.Create(parent, GetModuleHandleW(nullptr), tips));
    boxes.CreateSpinBoxes(GetModuleHandleW(nullptr));
    boxes.AllowDigitsOnly();
    EXPECT_EQ(boxes.Text(kRepeatCountBox), "1");
    EXPECT_EQ(boxes.Text(kIntervalBox), "100");
    EXPECT_EQ(boxes.Text(kSpeedBox), "100");
    ASSERT_NE(FindWindowExW(boxes.Frame(), nullptr, L"Static", L"速度"), nullptr);
    // The speed's spin box stays within the speed's range.
    HWND spin = nullptr;
    for (HWND next = FindWindowExW(boxes.Frame(), nullptr, UPDOWN_CLASSW, nullptr); next != nullptr;
         next = FindWindowExW(boxes.Frame(), next, UPDOWN_CLASSW, nullptr)) {
      if (reinterpret_cast<HWND>(SendMessageW(next, UDM_GETBUDDY, 0, 0)) == boxes.Box(kSpeedBox)) spin = next;
    }
    ASSERT_NE(spin, nullptr);
    int lowest = 0;
    int highest = 0;
    SendMessageW(spin, UDM_GETRANGE32, reinterpret_cast<WPARAM>(&lowest), reinterpret_cast<LPARAM>(&highest));
    EXPECT_EQ(lowest, 25);
    EXPECT_EQ(highest, 400);
    EXPECT_EQ(SendMessageW(spin, UDM_GETPOS32, 0, 0), 100);
    const HWND box = boxes.Box(kRepeatCountBox);
    const HWND label = FindWindowExW(boxes.Frame(), nullptr, L"Static", L"ﾙｰﾌﾟ");
    ASSERT_NE(label, nullptr);
    EXPECT_NE(GetWindowLongW(box, GWL_STYLE) & ES_NUMBER, 0);

    const HDC dc = CreateCompatibleDC(nullptr);
    const auto paint = [&](UINT message, HWND control) {
      SendMessageW(boxes.Frame(), message, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(control));
    };
    ShowWindow(parent, SW_SHOW);
    SetFocus(box);
    Pump();
    paint(WM_CTLCOLOREDIT, box);
    EXPECT_EQ(GetBkColor(dc), RGB(170, 255, 255));
    paint(WM_CTLCOLORSTATIC, label);
    EXPECT_EQ(GetTextColor(dc), RGB(0, 0, 255));
    // The other box stays white while this one has the focus.
    paint(WM_CTLCOLOREDIT, boxes.Box(kIntervalBox));
    EXPECT_EQ(GetBkColor(dc), RGB(255, 255, 255));

    SetFocus(boxes.Box(kIntervalBox));
    Pump();
    paint(WM_CTLCOLOREDIT, box);
    EXPECT_EQ(GetBkColor(dc), RGB(255, 255, 255));
    paint(WM_CTLCOLORSTATIC, label);
    EXPECT_EQ(GetTextColor(dc), RGB(0, 0, 0));
    // A locked box asks for its colours as a static control does.
    boxes.SetLocked(kIntervalBox, true);
    paint(WM_CTLCOLORSTATIC, boxes.Box(kIntervalBox));
    EXPECT_EQ(GetBkColor(dc), RGB(170, 255, 255));
    DeleteDC(dc);
  }
  DestroyWindow(parent);
}

}  // namespace
}  // namespace tapwright
