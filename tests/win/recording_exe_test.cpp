// Recording with the real program under Wine: F11 from xdotool starts and ends it while notepad has the X
// focus, and xdotool types, clicks, turns the wheel and moves the pointer in between, as a user would. The
// lines are read back from the editor, and a recording is played back into notepad.
#include <windows.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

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
using testing::TapwrightSession;
using testing::WaitUntil;
using testing::WindowText;

std::wstring tapwrightExe;
std::wstring xdotool;

// Where the two windows sit, apart, so that the pointer over notepad is never over Tapwright.
constexpr RECT kNotepadRect{20, 20, 660, 420};
constexpr POINT kTapwrightAt{700, 460};
// How long the poll has to see a key down, and the pause after its release.
constexpr int kHoldMs = 80;
constexpr int kAfterMs = 120;
// From F11 to the first poll: the program's own settle time of 500 ms, and some.
constexpr DWORD kRecordingStartMs = 1000;
constexpr DWORD kReactionMs = 5000;

std::wstring Seconds(int ms) { return std::to_wstring(ms / 1000.0); }

// A key held long enough for the poll to see it, released, then nothing for gapMs since the press.
std::wstring Stroke(const std::wstring& key, int gapMs = kHoldMs + kAfterMs) {
  return L"keydown " + key + L" sleep " + Seconds(kHoldMs) + L" keyup " + key + L" sleep " +
         Seconds(gapMs - kHoldMs) + L" ";
}

std::wstring MoveTo(POINT point) {
  return L"mousemove " + std::to_wstring(point.x) + L" " + std::to_wstring(point.y) + L" ";
}

std::string PointText(POINT point) { return std::to_string(point.x) + "," + std::to_string(point.y); }

std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2) {
    lines.push_back(text.substr(start, end - start));
  }
  lines.push_back(text.substr(start));
  return lines;
}

// A line the player takes for a wait: digits only, at least two of them.
bool IsWaitLine(const std::string& line) {
  return line.size() >= 2 && line.find_first_not_of("0123456789") == std::string::npos;
}

class RecordingExe : public ::testing::Test {
 protected:
  // Starts Tapwright with this setting.ini beside it, places both windows apart and puts notepad in front.
  ::testing::AssertionResult StartWith(const std::string& settings) {
    if (!notepad_.ready()) return ::testing::AssertionFailure() << "notepad did not start";
    if (!testing::WriteFileBytes(tapwright_.ProgramFile("setting.ini"), settings) || !tapwright_.Start({})) {
      return ::testing::AssertionFailure() << "Tapwright did not start: " << tapwright_.StartError();
    }
    const HWND main = tapwright_.WaitForVisibleMainWindow();
    if (main == nullptr) return ::testing::AssertionFailure() << "no main window";
    SetWindowPos(main, nullptr, kTapwrightAt.x, kTapwrightAt.y, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    SetWindowPos(notepad_.window(), nullptr, kNotepadRect.left, kNotepadRect.top,
                 kNotepadRect.right - kNotepadRect.left, kNotepadRect.bottom - kNotepadRect.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    if (!notepad_.Focus()) return ::testing::AssertionFailure() << "notepad did not come to the front";
    // Start-up registers the hotkeys after the window shows.
    Sleep(1000);
    return ::testing::AssertionSuccess();
  }

  // F11 in notepad, and the time until the poll runs.
  ::testing::AssertionResult StartRecording() {
    if (!testing::PressInNotepad(xdotool, L"F11")) return ::testing::AssertionFailure() << "no xdotool";
    if (!WaitUntil([&] { return tapwright_.Button(L"終了") != nullptr; }, kReactionMs)) {
      return ::testing::AssertionFailure() << "F11 started no recording";
    }
    Sleep(kRecordingStartMs);
    return ::testing::AssertionSuccess();
  }

  // What xdotool does in notepad, the X focus given to it first.
  bool InNotepad(const std::wstring& actions) {
    return testing::StartXdotool(
        xdotool, L"search --onlyvisible --classname notepad.exe windowfocus --sync " + actions);
  }

  // These actions, then F11 once the last line has had its poll; waits for the recording to end.
  ::testing::AssertionResult FinishRecording(const std::wstring& actions, DWORD actionsMs) {
    if (!InNotepad(actions + L"sleep 0.3 key F11")) return ::testing::AssertionFailure() << "no xdotool";
    if (!WaitUntil([&] { return tapwright_.Button(L"記録") != nullptr; }, actionsMs + kReactionMs)) {
      return ::testing::AssertionFailure() << "F11 did not end the recording";
    }
    return ::testing::AssertionSuccess();
  }

  std::vector<std::string> EditorLines() const { return SplitLines(WideToUtf8(tapwright_.EditorText())); }

  // A point of notepad's text box on the screen.
  POINT OnNotepadText(int x, int y) const {
    POINT point{x, y};
    ClientToScreen(notepad_.edit(), &point);
    return point;
  }

  NotepadSession notepad_;
  TapwrightSession tapwright_{tapwrightExe};
};

// Keys, a click that moves notepad's caret between two letters and the wheel; the playback does it again.
TEST_F(RecordingExe, KeysClicksAndTheWheelAreRecordedAndPlayBackIntoNotepad) {
  ASSERT_TRUE(StartWith("[Macro]\r\nMouse=-1\r\n"));
  ASSERT_TRUE(StartRecording());
  ASSERT_TRUE(InNotepad(Stroke(L"t") + L"keydown shift sleep 0.15 " + Stroke(L"a") +
                        L"keyup shift sleep 0.15 " + Stroke(L"p") + Stroke(L"space") + Stroke(L"k")));
  ASSERT_EQ(WideToUtf8(notepad_.WaitForText(L"tAp k", kReactionMs)), "tAp k");
  // Just right of where the second letter begins: the caret goes between t and A.
  const LRESULT second = SendMessageW(notepad_.edit(), EM_POSFROMCHAR, 1, 0);
  const POINT click = OnNotepadText(LOWORD(second) + 1, HIWORD(second) + 5);
  ASSERT_TRUE(FinishRecording(MoveTo(click) + L"sleep 0.1 mousedown 1 sleep " + Seconds(kHoldMs) +
                                  L" mouseup 1 sleep 0.12 " + Stroke(L"x") + L"click 4 sleep 0.1 click 5 ",
                              2000));
  EXPECT_EQ(WideToUtf8(notepad_.Text()), "txAp k");

  const std::vector<std::string> expected = {"",
                                             "T",
                                             "LShift Down",
                                             "A",
                                             "LShift Up",
                                             "P",
                                             "Space",
                                             "K",
                                             "LMouse Down (" + PointText(click) + ")",
                                             "LMouse Up (" + PointText(click) + ")",
                                             "X",
                                             "Wheel 120",
                                             "Wheel -120"};
  ASSERT_EQ(EditorLines(), expected);

  notepad_.Clear();
  ASSERT_TRUE(notepad_.Focus());
  // The foreground tracker looks every 250 ms for the window the user works in.
  Sleep(1000);
  ASSERT_TRUE(testing::PressInNotepad(xdotool, L"Pause"));
  EXPECT_EQ(WideToUtf8(notepad_.WaitForText(L"txAp k", 10000)), "txAp k");
  EXPECT_TRUE(WaitUntil([&] { return WindowText(tapwright_.MainWindow()) == L"Tapwright"; }, kReactionMs))
      << WindowText(tapwright_.MainWindow());
  EXPECT_TRUE(tapwright_.Close());
}

// Without a window manager every top-level window sits where it asks to be, and Wine's screen coordinates
// are those of the X screen: the points xdotool moves to are the points recorded.
TEST_F(RecordingExe, MovementRecordsEachPointThePointerWentTo) {
  ASSERT_TRUE(StartWith("[Macro]\r\nMove=-1\r\n"));
  const POINT start = OnNotepadText(30, 30);
  ASSERT_TRUE(InNotepad(MoveTo(start)));
  ASSERT_TRUE(WaitUntil(
      [&] {
        POINT cursor{};
        return GetCursorPos(&cursor) && cursor.x == start.x && cursor.y == start.y;
      },
      kReactionMs))
      << "Wine's cursor is not at xdotool's " << PointText(start);
  ASSERT_TRUE(StartRecording());
  const POINT points[] = {OnNotepadText(60, 70), OnNotepadText(250, 120), OnNotepadText(400, 260)};
  std::wstring moves;
  for (const POINT& point : points) moves += MoveTo(point) + L"sleep 0.2 ";
  ASSERT_TRUE(FinishRecording(moves, 1000));

  std::vector<std::string> expected = {""};
  for (const POINT& point : points) expected.push_back("MousePos(" + PointText(point) + ")");
  EXPECT_EQ(EditorLines(), expected);
  EXPECT_TRUE(tapwright_.Close());
}

TEST_F(RecordingExe, TimeRecordingPutsTheGapsBetweenKeysAsWaitLines) {
  // The poll sees a key at the first tick after its press: each end of a gap may be up to a tick late.
  constexpr int kToleranceMs = 100;
  const int gaps[] = {300, 900};
  ASSERT_TRUE(StartWith("[Macro]\r\nTime=-1\r\n"));
  ASSERT_TRUE(StartRecording());
  ASSERT_TRUE(FinishRecording(Stroke(L"a", gaps[0]) + Stroke(L"b", gaps[1]) + Stroke(L"c"), 1500));

  const std::vector<std::string> lines = EditorLines();
  ASSERT_EQ(lines.size(), 7u) << WideToUtf8(tapwright_.EditorText());
  EXPECT_EQ(lines[0], "");
  // The first wait counts from the start of the recording.
  EXPECT_TRUE(IsWaitLine(lines[1])) << lines[1];
  EXPECT_EQ(lines[2], "A");
  EXPECT_EQ(lines[4], "B");
  EXPECT_EQ(lines[6], "C");
  for (int i = 0; i < 2; ++i) {
    const std::string& wait = lines[3 + 2 * i];
    ASSERT_TRUE(IsWaitLine(wait)) << wait;
    EXPECT_NEAR(std::atoi(wait.c_str()), gaps[i], kToleranceMs) << "gap " << i;
  }
  EXPECT_TRUE(tapwright_.Close());
}

// The play key is unregistered while a recording runs: it is recorded like any key.
TEST_F(RecordingExe, PauseDuringARecordingIsRecordedAndPlaysNothing) {
  ASSERT_TRUE(StartWith("[Macro]\r\n"));
  tapwright_.SetEditorText(L"KEY z");
  ASSERT_TRUE(StartRecording());
  ASSERT_TRUE(FinishRecording(Stroke(L"Pause") + L"sleep 0.5 ", 1000));
  EXPECT_EQ(WideToUtf8(tapwright_.EditorText()), "KEY z\r\nPause");
  EXPECT_EQ(WindowText(tapwright_.MainWindow()), L"Tapwright");
  EXPECT_EQ(notepad_.Text(), L"");
  EXPECT_TRUE(tapwright_.Close());
}

}  // namespace
}  // namespace tapwright

int main(int argc, char** argv) {
  return tapwright::testing::RunTestsOfProgramWithXdotool(argc, argv, tapwright::tapwrightExe,
                                                          tapwright::xdotool);
}
