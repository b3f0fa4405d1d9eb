// The playback keys on the real desktop: the user's Pause from xdotool (a key of the X server, as a
// keyboard's) while a script holds a modifier, and while another copy of the program holds the hotkey.
#include <windows.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "child_process.h"
#include "notepad_session.h"
#include "platform/win32/wide_text.h"
#include "platform/win32/win32_input_hooks.h"
#include "program_test_main.h"
#include "tapwright_session.h"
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

// Long enough that a playback still running after it has plainly not been stopped.
constexpr DWORD kStopLimitMs = 2500;

// Wine takes the keyboard state from the X server when a window gains the X focus, which would let go of
// what a script holds: the focus goes to notepad before the playback, the key comes later without a move.
bool FocusNotepad(NotepadSession& notepad) {
  if (!notepad.Focus() || !StartXdotool(L"search --onlyvisible --classname notepad.exe windowfocus --sync")) {
    return false;
  }
  Sleep(1000);
  return true;
}

bool TitleBecomes(HWND window, const std::wstring& title, DWORD timeoutMs) {
  return WaitUntil([&] { return WindowText(window) == title; }, timeoutMs);
}

bool ShiftDown() { return (GetAsyncKeyState(VK_SHIFT) & 0x8000) != 0; }

// What the watch of a playback expects: Pause, and with Ctrl Break (VK_CANCEL), which Wine gives the scan
// code of Pause. The events are printed as seen.
TEST(PlaybackKeysExe, TheHookSeesPauseAndWithCtrlBreak) {
  NotepadSession notepad;
  ASSERT_TRUE(notepad.ready());
  ASSERT_TRUE(notepad.Focus());
  std::vector<KeyHookEvent> downs;
  Win32InputHooks hooks;
  ASSERT_TRUE(hooks.InstallKeyboardHook([&](const KeyHookEvent& event) {
    if (!event.keyUp) downs.push_back(event);
    return HookVerdict::kPass;
  }));
  ASSERT_TRUE(PressInNotepad(L"Pause ctrl+Pause"));
  WaitUntil(
      [&] {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
        return downs.size() >= 3;
      },
      5000);
  std::vector<std::uint16_t> keys;
  for (const KeyHookEvent& event : downs) {
    std::printf("vk %u scan 0x%x extended %d injected %d\n", event.vk, event.scan, event.extended,
                event.injected);
    keys.push_back(event.vk);
  }
  EXPECT_EQ(keys, (std::vector<std::uint16_t>{VK_PAUSE, VK_LCONTROL, VK_CANCEL}));
}

TEST(PlaybackKeysExe, PausePlaysTheEditorsScriptIntoTheWindowInFrontAndPauseAgainAbortsIt) {
  NotepadSession notepad;
  ASSERT_TRUE(notepad.ready());
  TapwrightSession tapwright(TapwrightExe());
  ASSERT_TRUE(tapwright.Start({})) << tapwright.StartError();
  const HWND main = tapwright.WaitForVisibleMainWindow();
  ASSERT_NE(main, nullptr);
  tapwright.SetEditorText(L"KEY played\r\n20000\r\nKEY never");
  ASSERT_TRUE(notepad.Focus());
  // The foreground tracker looks every 250 ms for the window the user works in.
  Sleep(1000);
  ASSERT_TRUE(PressInNotepad(L"Pause"));
  EXPECT_EQ(WideToUtf8(notepad.WaitForText(L"played")), "played");
  EXPECT_EQ(WindowText(main), L"残り1回");
  ASSERT_TRUE(PressInNotepad(L"Pause"));
  EXPECT_TRUE(TitleBecomes(main, L"Tapwright", kStopLimitMs)) << WindowText(main);
  Sleep(500);
  EXPECT_EQ(WideToUtf8(notepad.Text()), "played");
  EXPECT_TRUE(tapwright.Close());
}

TEST(PlaybackKeysExe, PauseAbortsAScriptThatHoldsAModifier) {
  struct Case {
    const wchar_t* name;
    int vk;
  };
  const Case cases[] = {{L"Shift", VK_SHIFT}, {L"Ctrl", VK_CONTROL}};
  NotepadSession notepad;
  ASSERT_TRUE(notepad.ready());
  TapwrightSession tapwright(TapwrightExe());
  ASSERT_TRUE(tapwright.Start({})) << tapwright.StartError();
  const HWND main = tapwright.WaitForVisibleMainWindow();
  ASSERT_NE(main, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(WideToUtf8(c.name));
    const std::wstring name = c.name;
    tapwright.SetEditorText(name + L" Down\r\n5000\r\n" + name + L" Up\r\nKEY x");
    ASSERT_TRUE(FocusNotepad(notepad));
    PostMessageW(tapwright.Button(L"再生"), BM_CLICK, 0, 0);
    ASSERT_TRUE(TitleBecomes(main, L"残り1回", 5000));
    ASSERT_TRUE(WaitUntil([&] { return (GetAsyncKeyState(c.vk) & 0x8000) != 0; }, 5000));
    Sleep(1000);
    const DWORD pressed = GetTickCount();
    ASSERT_TRUE(StartXdotool(L"key Pause"));
    EXPECT_TRUE(TitleBecomes(main, L"Tapwright", kStopLimitMs)) << WindowText(main);
    std::printf("stopped %lu ms after xdotool was started\n", GetTickCount() - pressed);
    EXPECT_EQ(GetAsyncKeyState(c.vk) & 0x8000, 0);
    EXPECT_EQ(notepad.Text(), L"");
  }
}

// Which copy starts first decides which holds the Pause hotkey: the window copy, or the command-line copy
// (then the window copy gets it only once that one has ended).
TEST(PlaybackKeysExe, PauseStopsACommandLineMacroAndThenServesTheOtherCopysWindow) {
  for (const bool windowFirst : {true, false}) {
    SCOPED_TRACE(windowFirst ? "window copy first" : "command-line copy first");
    NotepadSession notepad;
    ASSERT_TRUE(notepad.ready());
    ASSERT_TRUE(notepad.Focus());
    TapwrightSession window(TapwrightExe());
    TapwrightSession commandLine(TapwrightExe());
    const std::string macro = commandLine.ProgramFile("Macro\\long.txt");
    ASSERT_TRUE(testing::WriteFileBytes(macro, "Shift Down\r\n20000\r\nShift Up\r\n"));
    const auto startWindow = [&] {
      ASSERT_TRUE(window.Start({})) << window.StartError();
      ASSERT_NE(window.WaitForVisibleMainWindow(), nullptr);
      window.SetEditorText(L"5000");
    };
    if (windowFirst) startWindow();
    ASSERT_TRUE(commandLine.Start({macro})) << commandLine.StartError();
    ASSERT_NE(commandLine.WaitForMainWindow(), nullptr);
    ASSERT_TRUE(TitleBecomes(commandLine.MainWindow(), L"残り1回", 5000));
    if (!windowFirst) startWindow();
    ASSERT_TRUE(notepad.Focus());
    Sleep(500);

    ASSERT_TRUE(PressInNotepad(L"Pause"));
    EXPECT_TRUE(commandLine.WaitForExit(kStopLimitMs));
    Sleep(500);
    EXPECT_EQ(WindowText(window.MainWindow()), L"Tapwright") << "the window copy played";

    // The window copy's own Pause: it plays, and the same key aborts it.
    Sleep(1500);
    ASSERT_TRUE(PressInNotepad(L"Pause"));
    EXPECT_TRUE(TitleBecomes(window.MainWindow(), L"残り1回", kStopLimitMs))
        << WindowText(window.MainWindow());
    ASSERT_TRUE(PressInNotepad(L"Pause"));
    EXPECT_TRUE(TitleBecomes(window.MainWindow(), L"Tapwright", kStopLimitMs))
        << WindowText(window.MainWindow());
    EXPECT_FALSE(ShiftDown());
    EXPECT_TRUE(window.Close());
  }
}

}  // namespace
}  // namespace tapwright
