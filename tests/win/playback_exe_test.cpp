// How a playback of the real program starts, pauses, resumes and ends under Wine, seen from outside.
#include <windows.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "child_process.h"
#include "notepad_session.h"
#include "platform/win32/wide_text.h"
#include "program_test_main.h"
#include "tapwright_session.h"
#include "temp_folder.h"
#include "wait_until.h"

namespace tapwright {
namespace {

using testing::NotepadSession;
using testing::ReadFileBytes;
using testing::TapwrightExe;
using testing::TapwrightSession;
using testing::WaitUntil;
using testing::WindowText;

constexpr int kHotkeyPauseResume = 259;
constexpr int kFilePlay = 1001;

// What the system does when the user presses a registered hotkey: WM_HOTKEY to the window that holds it.
void DeliverHotkey(const TapwrightSession& tapwright, int id) {
  for (HWND window : testing::WindowsOfProcess(tapwright.ProcessId(), L"TapwrightServiceWindow")) {
    PostMessageW(window, WM_HOTKEY, static_cast<WPARAM>(id), 0);
  }
}

// Starts the copy with this setting.ini and waits for its window.
bool StartWith(TapwrightSession& tapwright, const std::string& settings) {
  if (!testing::WriteFileBytes(tapwright.ProgramFile("setting.ini"), settings)) return false;
  return tapwright.Start({}) && tapwright.WaitForVisibleMainWindow() != nullptr;
}

// Presses 再生 with script in the editor and notepad, emptied, as the window the user works in.
bool PlayIntoNotepad(TapwrightSession& tapwright, NotepadSession& notepad, const std::wstring& script) {
  tapwright.SetEditorText(script);
  notepad.Clear();
  if (!notepad.Focus()) return false;
  // The foreground tracker looks every 250 ms for the window the user works in.
  Sleep(600);
  return PostMessageW(tapwright.Button(L"再生"), BM_CLICK, 0, 0) != FALSE;
}

TEST(PlaybackExe, AResumePressesAgainTheShiftTheScriptHeldAtThePause) {
  NotepadSession notepad;
  ASSERT_TRUE(notepad.ready());
  TapwrightSession tapwright(TapwrightExe());
  ASSERT_TRUE(StartWith(tapwright, "[Macro]\r\nHotkeyStop=145\r\n"));
  ASSERT_TRUE(PlayIntoNotepad(tapwright, notepad, L"Shift Down\r\na\r\n<pause>\r\nb\r\nShift Up"));
  EXPECT_EQ(WideToUtf8(notepad.WaitForText(L"A", 5000)), "A");
  // Paused: the user has the keyboard, nothing is held for them.
  ASSERT_TRUE(WaitUntil([] { return (GetAsyncKeyState(VK_SHIFT) & 0x8000) == 0; }, 3000));
  ASSERT_TRUE(notepad.Focus());
  Sleep(600);
  DeliverHotkey(tapwright, kHotkeyPauseResume);
  EXPECT_EQ(WideToUtf8(notepad.WaitForText(L"AB", 5000)), "AB");
  EXPECT_TRUE(WaitUntil([] { return (GetAsyncKeyState(VK_SHIFT) & 0x8000) == 0; }, 3000));
  ASSERT_TRUE(tapwright.Close());
}

TEST(PlaybackExe, TheFileMenusPlayItemAbortsARunningPlayback) {
  NotepadSession notepad;
  ASSERT_TRUE(notepad.ready());
  TapwrightSession tapwright(TapwrightExe());
  ASSERT_TRUE(StartWith(tapwright, "[Macro]\r\n"));
  ASSERT_TRUE(PlayIntoNotepad(tapwright, notepad, L"KEY a\r\n20000\r\nKEY b"));
  ASSERT_EQ(WideToUtf8(notepad.WaitForText(L"a", 5000)), "a");
  ASSERT_FALSE(IsWindowEnabled(tapwright.Button(L"再生"))) << "the button is locked while it plays";
  tapwright.Command(kFilePlay);
  EXPECT_TRUE(WaitUntil([&] { return IsWindowEnabled(tapwright.Button(L"再生")) != FALSE; }, 3000));
  EXPECT_EQ(WindowText(tapwright.MainWindow()), L"Tapwright");
  Sleep(500);
  EXPECT_EQ(notepad.Text(), L"a");
  ASSERT_TRUE(tapwright.Close());
}

TEST(PlaybackExe, AFailedLineIsSelectedAndTheTitleSaysWhy) {
  TapwrightSession tapwright(TapwrightExe());
  ASSERT_TRUE(StartWith(tapwright, "[Macro]\r\n"));
  tapwright.SetEditorText(L"loop 3\r\n' nothing typed\r\nfx\r\nb");
  PostMessageW(tapwright.Button(L"再生"), BM_CLICK, 0, 0);
  EXPECT_TRUE(WaitUntil(
      [&] { return WindowText(tapwright.MainWindow()).starts_with(L"Tapwright - 3 行目: "); }, 5000))
      << WideToUtf8(WindowText(tapwright.MainWindow()));
  DWORD start = 0, end = 0;
  SendMessageW(tapwright.EditorEdit(), EM_GETSEL, reinterpret_cast<WPARAM>(&start),
               reinterpret_cast<LPARAM>(&end));
  EXPECT_EQ(tapwright.EditorText().substr(start, end - start), L"fx\r\n");
  ASSERT_TRUE(tapwright.Close());
}

TEST(PlaybackExe, ClosingACommandLineRunLeavesTheSettingsByteForByte) {
  TapwrightSession tapwright(TapwrightExe());
  const std::string settings = "[Macro]\r\nTop=-1\r\nMouse=1\r\nSplit=2500\r\nWinState=2\r\n; mine\r\n";
  ASSERT_TRUE(testing::WriteFileBytes(tapwright.ProgramFile("setting.ini"), settings));
  const std::string macro = tapwright.ProgramFile("long.txt");
  ASSERT_TRUE(testing::WriteFileBytes(macro, "30000\r\n"));
  ASSERT_TRUE(tapwright.Start({macro}));
  const HWND window = tapwright.WaitForMainWindow();
  ASSERT_NE(window, nullptr);
  Sleep(500);
  PostMessageW(window, WM_CLOSE, 0, 0);
  ASSERT_TRUE(tapwright.WaitForExit(10000));
  EXPECT_EQ(ReadFileBytes(tapwright.ProgramFile("setting.ini")), settings);
}

}  // namespace
}  // namespace tapwright
