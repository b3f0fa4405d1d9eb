// The program's global hotkeys and its tray icon on the real desktop: keys from xdotool (keys of the X
// server, as a keyboard's) and clicks on the icon in the tray window Wine shows when no X tray runs.
#include <windows.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "child_process.h"
#include "code_page_932.h"
#include "notepad_session.h"
#include "platform/win32/wide_text.h"
#include "program_test_main.h"
#include "tapwright_session.h"
#include "temp_folder.h"
#include "wait_until.h"
#include "xdotool.h"

namespace tapwright {
namespace {

using testing::NotepadSession;
using testing::PressInNotepad;
using testing::StartXdotool;
using testing::TapwrightExe;
using testing::TapwrightSession;
using testing::WaitUntil;
using testing::WindowText;

// The Option menu's "タスクトレイに表示(&T)".
constexpr int kOptionTray = 1107;
// Long enough that a window that has not changed by then never will.
constexpr DWORD kReactionMs = 3000;

// Starts the copy with this setting.ini (code page 932, as the program reads it) and waits for its window.
bool StartWith(TapwrightSession& tapwright, const std::string& settings,
               const std::vector<std::string>& arguments = {}) {
  if (!testing::WriteFileBytes(tapwright.ProgramFile("setting.ini"), testing::Cp932Bytes(settings)))
    return false;
  return tapwright.Start(arguments) && tapwright.WaitForMainWindow() != nullptr;
}

// xdotool lets go of a chord's keys a moment after the hotkey has acted; the next chord waits for that, or
// the two would mix.
bool AllKeysUp() {
  for (int vk = 1; vk < 256; ++vk) {
    if ((GetAsyncKeyState(vk) & 0x8000) != 0) return false;
  }
  return true;
}

bool ShownInFront(HWND window) {
  return IsWindowVisible(window) && !IsIconic(window) && GetForegroundWindow() == window;
}

bool HasLine(const std::string& settings, const std::string& line) {
  return settings.find(line + "\r\n") != std::string::npos;
}

TEST(HotkeysExe, TheShowHideChordHidesTheWindowAndBringsItBackInFrontAlsoFromTheTaskbar) {
  struct Case {
    const char* name;
    std::string settings;
    std::vector<std::string> arguments;
    const wchar_t* chord;
    // A chord that must leave the window as it is.
    const wchar_t* otherChord;
  };
  const Case cases[] = {
      {"Alt+F11 by default", "[Macro]\r\n", {}, L"alt+F11", L"ctrl+F11"},
      {"a minimised window comes back restored", "[Macro]\r\n", {"/m"}, L"alt+F11", nullptr},
      {"Ctrl+F11 from the settings",
       "[Macro]\r\nHotkeyV=122\r\nHotkeyVMod=2\r\n",
       {},
       L"ctrl+F11",
       L"alt+F11"},
  };
  NotepadSession notepad;
  ASSERT_TRUE(notepad.ready());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TapwrightSession tapwright(TapwrightExe());
    ASSERT_TRUE(StartWith(tapwright, c.settings, c.arguments)) << tapwright.StartError();
    const HWND main = tapwright.MainWindow();
    ASSERT_TRUE(WaitUntil([&] { return IsWindowVisible(main) != FALSE; }, 10000));
    const bool minimised = !c.arguments.empty();
    ASSERT_TRUE(WaitUntil([&] { return (IsIconic(main) != FALSE) == minimised; }, 5000));
    // Start-up registers the hotkeys after the window shows.
    Sleep(1000);
    ASSERT_TRUE(notepad.Focus());

    if (c.otherChord != nullptr) {
      ASSERT_TRUE(PressInNotepad(c.otherChord));
      Sleep(kReactionMs);
      EXPECT_TRUE(IsWindowVisible(main)) << "hidden by another chord";
    }
    if (minimised) {
      // Minimised on the taskbar, the window is out of sight: the chord brings it back first.
      ASSERT_TRUE(PressInNotepad(c.chord));
      EXPECT_TRUE(WaitUntil([&] { return ShownInFront(main); }, kReactionMs))
          << "visible " << IsWindowVisible(main) << " minimised " << IsIconic(main) << " in front "
          << (GetForegroundWindow() == main);
      ASSERT_TRUE(WaitUntil(AllKeysUp, kReactionMs));
      ASSERT_TRUE(notepad.Focus());
    }
    ASSERT_TRUE(PressInNotepad(c.chord));
    EXPECT_TRUE(WaitUntil([&] { return IsWindowVisible(main) == FALSE; }, kReactionMs));
    ASSERT_TRUE(WaitUntil(AllKeysUp, kReactionMs));
    ASSERT_TRUE(PressInNotepad(c.chord));
    EXPECT_TRUE(WaitUntil([&] { return ShownInFront(main); }, kReactionMs))
        << "visible " << IsWindowVisible(main) << " minimised " << IsIconic(main) << " in front "
        << (GetForegroundWindow() == main);
    ASSERT_TRUE(tapwright.Close());
  }
}

// While a per-macro hotkey plays, the editor shows the macro; afterwards it has the user's text again.
TEST(HotkeysExe, AMacroHotkeyPlaysItsFileAndTheEditorGetsItsTextBack) {
  NotepadSession notepad;
  ASSERT_TRUE(notepad.ready());
  testing::TempFolder macros;
  const std::string typing = macros.PathOf("打つ.txt");
  // The wait lets go of the user's Ctrl before anything is typed.
  ASSERT_TRUE(testing::WriteFileBytes(typing, "500\r\nKEY m\r\n1500\r\n"));
  const std::string gone = macros.PathOf("消えた.txt");
  TapwrightSession tapwright(TapwrightExe());
  // Ctrl+F9 plays the file, Ctrl+F8 names one that does not exist.
  ASSERT_TRUE(StartWith(
      tapwright, "[Macro]\r\nHotkey=120|2|Ctrl + F9|" + typing + "||119|2|Ctrl + F8|" + gone + "\r\n"));
  const HWND main = tapwright.WaitForVisibleMainWindow();
  ASSERT_NE(main, nullptr);
  std::wstring mine = L"KEY mine\r\n";
  for (int line = 1; line <= 60; ++line) mine += L"' the user's own, line " + std::to_wstring(line) + L"\r\n";
  tapwright.SetEditorText(mine);
  // The user was working far down the script.
  const HWND edit = tapwright.EditorEdit();
  SendMessageW(edit, EM_SETSEL, 900, 912);
  SendMessageW(edit, EM_LINESCROLL, 0, 30);
  const LRESULT selection = SendMessageW(edit, EM_GETSEL, 0, 0);
  const LRESULT firstLine = SendMessageW(edit, EM_GETFIRSTVISIBLELINE, 0, 0);
  ASSERT_GT(firstLine, 0);
  ASSERT_TRUE(notepad.Focus());
  // The foreground tracker looks every 250 ms for the window the user works in.
  Sleep(1000);

  ASSERT_TRUE(PressInNotepad(L"ctrl+F9"));
  ASSERT_TRUE(WaitUntil([&] { return WindowText(main) == L"残り1回"; }, kReactionMs)) << WindowText(main);
  EXPECT_EQ(WideToUtf8(tapwright.EditorText()), "500\r\nKEY m\r\n1500\r\n");
  EXPECT_EQ(WideToUtf8(notepad.WaitForText(L"m")), "m");
  EXPECT_TRUE(WaitUntil([&] { return WindowText(main) == L"Tapwright"; }, 5000)) << WindowText(main);
  EXPECT_EQ(tapwright.EditorText(), mine);
  EXPECT_EQ(SendMessageW(edit, EM_GETSEL, 0, 0), selection) << "the caret where the user left it";
  EXPECT_EQ(SendMessageW(edit, EM_GETFIRSTVISIBLELINE, 0, 0), firstLine) << "scrolled as the user left it";

  ASSERT_TRUE(PressInNotepad(L"ctrl+F8"));
  Sleep(kReactionMs);
  EXPECT_EQ(WindowText(main), L"Tapwright");
  EXPECT_EQ(tapwright.EditorText(), mine);
  EXPECT_EQ(notepad.Text(), L"m");
  ASSERT_TRUE(tapwright.Close());
}

// The macro's hotkey during another playback only aborts that one.
TEST(HotkeysExe, AMacroHotkeyDuringAPlaybackAbortsItAndPlaysNothing) {
  NotepadSession notepad;
  ASSERT_TRUE(notepad.ready());
  testing::TempFolder macros;
  const std::string typing = macros.PathOf("typing.txt");
  ASSERT_TRUE(testing::WriteFileBytes(typing, "500\r\nKEY m\r\n"));
  TapwrightSession tapwright(TapwrightExe());
  ASSERT_TRUE(StartWith(tapwright, "[Macro]\r\nHotkey=120|2|Ctrl + F9|" + typing + "\r\n"));
  const HWND main = tapwright.WaitForVisibleMainWindow();
  ASSERT_NE(main, nullptr);
  const std::wstring script = L"KEY x\r\n20000\r\nKEY y";
  tapwright.SetEditorText(script);
  ASSERT_TRUE(notepad.Focus());
  Sleep(1000);

  ASSERT_TRUE(PressInNotepad(L"Pause"));
  ASSERT_EQ(WideToUtf8(notepad.WaitForText(L"x")), "x");
  ASSERT_TRUE(WaitUntil(AllKeysUp, kReactionMs));
  ASSERT_TRUE(PressInNotepad(L"ctrl+F9"));
  EXPECT_TRUE(WaitUntil([&] { return WindowText(main) == L"Tapwright"; }, kReactionMs)) << WindowText(main);
  Sleep(1500);
  EXPECT_EQ(notepad.Text(), L"x");
  EXPECT_EQ(tapwright.EditorText(), script);
  ASSERT_TRUE(tapwright.Close());
}

// The icons of Wine's own tray window, which it shows when no X tray runs: one child window per icon, and
// a click on one goes to the icon's owner as the shell's tray message.
std::vector<HWND> TrayIcons() {
  std::vector<HWND> icons;
  const HWND tray = FindWindowW(L"__winex11_standalone_tray", nullptr);
  if (tray == nullptr) return icons;
  for (HWND icon = FindWindowExW(tray, nullptr, L"__winex11_tray_icon", nullptr); icon != nullptr;
       icon = FindWindowExW(tray, icon, L"__winex11_tray_icon", nullptr)) {
    if (IsWindowVisible(icon)) icons.push_back(icon);
  }
  return icons;
}

// The one icon that is not among those; nullptr when there is none or more than one.
HWND NewTrayIcon(const std::vector<HWND>& before) {
  HWND found = nullptr;
  for (HWND icon : TrayIcons()) {
    if (std::find(before.begin(), before.end(), icon) != before.end()) continue;
    if (found != nullptr) return nullptr;
    found = icon;
  }
  return found;
}

bool HasTaskbarButton(HWND window) { return (GetWindowLongPtrW(window, GWL_EXSTYLE) & WS_EX_APPWINDOW) != 0; }

TEST(HotkeysExe, TheTrayOptionShowsTheIconAndKeepsTheWindowOnScreen) {
  const std::vector<HWND> before = TrayIcons();
  TapwrightSession tapwright(TapwrightExe());
  ASSERT_TRUE(StartWith(tapwright, "[Macro]\r\nTray=1\r\n"));
  const HWND main = tapwright.WaitForVisibleMainWindow();
  ASSERT_NE(main, nullptr);
  EXPECT_TRUE(WaitUntil([&] { return NewTrayIcon(before) != nullptr; }, kReactionMs));
  EXPECT_FALSE(HasTaskbarButton(main));

  tapwright.Command(kOptionTray);
  EXPECT_TRUE(WaitUntil([&] { return TrayIcons().size() == before.size(); }, kReactionMs));
  EXPECT_TRUE(WaitUntil([&] { return HasTaskbarButton(main); }, kReactionMs));
  // The switch hides the window, moves the button and shows it again: the button moves before the show.
  EXPECT_TRUE(WaitUntil([&] { return IsWindowVisible(main) != FALSE; }, kReactionMs));

  tapwright.Command(kOptionTray);
  EXPECT_TRUE(WaitUntil([&] { return NewTrayIcon(before) != nullptr; }, kReactionMs));
  EXPECT_TRUE(WaitUntil([&] { return !HasTaskbarButton(main); }, kReactionMs));
  EXPECT_TRUE(WaitUntil([&] { return IsWindowVisible(main) != FALSE; }, kReactionMs));

  ASSERT_TRUE(tapwright.Close());
  EXPECT_TRUE(WaitUntil([&] { return TrayIcons().size() == before.size(); }, kReactionMs))
      << "the icon outlives the program";
  EXPECT_TRUE(HasLine(tapwright.Settings(), "Tray=-1")) << tapwright.Settings();
}

TEST(HotkeysExe, WithTheTrayOptionMinimisingHidesTheWindowAndTheIconsClicksBringItBack) {
  const std::vector<HWND> before = TrayIcons();
  TapwrightSession tapwright(TapwrightExe());
  ASSERT_TRUE(StartWith(tapwright, "[Macro]\r\nTray=1\r\n"));
  const HWND main = tapwright.WaitForVisibleMainWindow();
  ASSERT_NE(main, nullptr);
  HWND icon = nullptr;
  ASSERT_TRUE(WaitUntil([&] { return (icon = NewTrayIcon(before)) != nullptr; }, kReactionMs));
  // Away from the tray window, which sits at the top-left corner where the window starts.
  SetWindowPos(main, nullptr, 400, 300, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  RECT iconRect = {};
  GetWindowRect(icon, &iconRect);
  const std::wstring onIcon = L"mousemove " + std::to_wstring((iconRect.left + iconRect.right) / 2) + L" " +
                              std::to_wstring((iconRect.top + iconRect.bottom) / 2) + L" click ";

  PostMessageW(main, WM_SYSCOMMAND, SC_MINIMIZE, 0);
  ASSERT_TRUE(WaitUntil([&] { return IsWindowVisible(main) == FALSE; }, kReactionMs));
  EXPECT_EQ(NewTrayIcon(before), icon);

  ASSERT_TRUE(StartXdotool(onIcon + L"1"));
  EXPECT_TRUE(WaitUntil([&] { return ShownInFront(main); }, kReactionMs))
      << "visible " << IsWindowVisible(main) << " minimised " << IsIconic(main);
  Sleep(500);
  ASSERT_TRUE(StartXdotool(onIcon + L"1"));
  EXPECT_TRUE(WaitUntil([&] { return IsWindowVisible(main) == FALSE; }, kReactionMs));
  Sleep(500);
  ASSERT_TRUE(StartXdotool(onIcon + L"1"));
  EXPECT_TRUE(WaitUntil([&] { return ShownInFront(main); }, kReactionMs));

  // The right button pops up the File menu.
  Sleep(500);
  ASSERT_TRUE(StartXdotool(onIcon + L"3"));
  EXPECT_TRUE(WaitUntil(
      [&] {
        const std::vector<HWND> menus = testing::WindowsOfProcess(tapwright.ProcessId(), L"#32768");
        return std::any_of(menus.begin(), menus.end(), [](HWND menu) { return IsWindowVisible(menu) != 0; });
      },
      kReactionMs));
  SendMessageTimeoutW(main, WM_CANCELMODE, 0, 0, SMTO_ABORTIFHUNG, 2000, nullptr);
  ASSERT_TRUE(tapwright.Close());
}

}  // namespace
}  // namespace tapwright
