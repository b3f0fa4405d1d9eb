// How a playback of the real program starts, pauses, resumes and ends under Wine, seen from outside.
#include <windows.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "child_process.h"
#include "notepad_session.h"
#include "platform/win32/wide_text.h"
#include "program_test_main.h"
#include "program_windows.h"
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

// The box "速度" of the panel, the third after "ﾙｰﾌﾟ" and "間隔".
HWND SpeedBox(const TapwrightSession& tapwright) {
  const HWND panel = FindWindowExW(tapwright.MainWindow(), nullptr, L"TapwrightPanel", nullptr);
  return panel != nullptr ? testing::FindById(panel, 302) : nullptr;
}

// What the status bar's messages say: the main window's own static text.
std::wstring StatusMessages(const TapwrightSession& tapwright) {
  std::wstring text;
  for (HWND child = FindWindowExW(tapwright.MainWindow(), nullptr, L"Static", nullptr); child != nullptr;
       child = FindWindowExW(tapwright.MainWindow(), child, L"Static", nullptr)) {
    text += WindowText(child);
  }
  return text;
}

// Milliseconds from "a" to "ab" in notepad while KEY a / 1000 / KEY b plays, with the title seen between
// them; nothing when either does not arrive.
struct Gap {
  double ms = 0;
  std::wstring title;
};
std::optional<Gap> GapBetweenTheKeys(TapwrightSession& tapwright, NotepadSession& notepad) {
  if (!PlayIntoNotepad(tapwright, notepad, L"KEY a\r\n1000\r\nKEY b")) return std::nullopt;
  LARGE_INTEGER frequency;
  QueryPerformanceFrequency(&frequency);
  const auto now = [&] {
    LARGE_INTEGER counter;
    QueryPerformanceCounter(&counter);
    return static_cast<double>(counter.QuadPart) * 1000.0 / static_cast<double>(frequency.QuadPart);
  };
  const double deadline = now() + 15000;
  std::optional<double> a;
  Gap gap;
  while (now() < deadline) {
    const std::wstring text = notepad.Text();
    if (!a && text == L"a") {
      a = now();
      gap.title = WindowText(tapwright.MainWindow());
    }
    if (text == L"ab") {
      if (!a) return std::nullopt;
      gap.ms = now() - *a;
      return gap;
    }
    Sleep(1);
  }
  return std::nullopt;
}

TEST(PlaybackExe, TheSpeedBoxScalesTheWaitLinesAndIsKeptInTheSettings) {
  NotepadSession notepad;
  ASSERT_TRUE(notepad.ready());
  TapwrightSession tapwright(TapwrightExe());
  ASSERT_TRUE(StartWith(tapwright, "[Macro]\r\n"));
  const HWND box = SpeedBox(tapwright);
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(WindowText(box), L"100");

  const std::optional<Gap> normal = GapBetweenTheKeys(tapwright, notepad);
  ASSERT_TRUE(normal);
  EXPECT_GE(normal->ms, 900) << normal->ms;
  EXPECT_EQ(normal->title, L"残り1回");
  ASSERT_TRUE(WaitUntil([&] { return IsWindowEnabled(tapwright.Button(L"再生")) != FALSE; }, 5000));

  SetWindowTextW(box, L"200");
  const std::optional<Gap> twice = GapBetweenTheKeys(tapwright, notepad);
  ASSERT_TRUE(twice);
  // 487 ms by the clock; generous both ways, for a loaded machine.
  EXPECT_GE(twice->ms, 350) << twice->ms;
  EXPECT_LE(twice->ms, 800) << twice->ms;
  EXPECT_EQ(twice->title, L"残り1回 ×2");
  ASSERT_TRUE(WaitUntil([&] { return IsWindowEnabled(tapwright.Button(L"再生")) != FALSE; }, 5000));
  std::printf("KEY a / 1000 / KEY b: %.0f ms between the keys at 100 %%, %.0f ms at 200 %%\n", normal->ms,
              twice->ms);
  // Notepad runs with the program's own rights: nothing is said of it.
  EXPECT_EQ(StatusMessages(tapwright).find(L"入力が届きません"), std::wstring::npos);
  ASSERT_TRUE(tapwright.Close());
  EXPECT_NE(tapwright.Settings().find("\r\nSpeed=200\r\n"), std::string::npos) << tapwright.Settings();
}

TEST(PlaybackExe, ARepeatCountOfZeroSaysInTheStatusBarThatNothingPlays) {
  TapwrightSession tapwright(TapwrightExe());
  ASSERT_TRUE(StartWith(tapwright, "[Macro]\r\nSpeed=50\r\n"));
  ASSERT_EQ(WindowText(SpeedBox(tapwright)), L"50");
  tapwright.SetEditorText(L"KEY a");
  SetWindowTextW(tapwright.RepeatCountBox(), L"0");
  PostMessageW(tapwright.Button(L"再生"), BM_CLICK, 0, 0);
  EXPECT_TRUE(WaitUntil(
      [&] { return StatusMessages(tapwright).find(L"ﾙｰﾌﾟが 0 なので再生しません") != std::wstring::npos; },
      5000))
      << WideToUtf8(StatusMessages(tapwright));
  ASSERT_TRUE(tapwright.Close());
  // The speed read is written back as it stands.
  EXPECT_NE(tapwright.Settings().find("\r\nSpeed=50\r\n"), std::string::npos) << tapwright.Settings();
}

}  // namespace
}  // namespace tapwright
