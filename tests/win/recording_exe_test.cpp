// Recording with the real program under Wine: F11 from xdotool starts and ends it while notepad has the X
// focus, and xdotool types, clicks, turns the wheel and moves the pointer in between, as a user would. The
// lines are read back from the editor, and a recording is played back into notepad.
#include <windows.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "input_watch.h"
#include "platform/win32/wide_text.h"
#include "program_test_main.h"
#include "recording_driver.h"
#include "tapwright_session.h"
#include "wait_until.h"

namespace tapwright {
namespace {

using testing::IsWaitLine;
using testing::MoveTo;
using testing::PointText;
using testing::Stroke;
using testing::TapwrightExe;
using testing::WaitUntil;
using testing::WindowText;
using testing::XdotoolPath;

constexpr DWORD kReactionMs = 5000;

class RecordingExe : public ::testing::Test {
 protected:
  testing::RecordingDriver user_{TapwrightExe(), XdotoolPath()};
};

// Keys, a click that moves notepad's caret between two letters and the wheel; the playback does it again.
TEST_F(RecordingExe, KeysClicksAndTheWheelAreRecordedAndPlayBackIntoNotepad) {
  ASSERT_TRUE(user_.Start("[Macro]\r\nMouse=-1\r\n")) << user_.failure();
  ASSERT_TRUE(user_.StartRecording()) << user_.failure();
  ASSERT_TRUE(user_.InNotepad(Stroke(L"t") + L"keydown shift sleep 0.15 " + Stroke(L"a") +
                              L"keyup shift sleep 0.15 " + Stroke(L"p") + Stroke(L"space") + Stroke(L"k")));
  ASSERT_EQ(WideToUtf8(user_.notepad().WaitForText(L"tAp k", kReactionMs)), "tAp k");
  // Just right of where the second letter begins: the caret goes between t and A.
  const LRESULT second = SendMessageW(user_.notepad().edit(), EM_POSFROMCHAR, 1, 0);
  const POINT click = user_.OnNotepadText(LOWORD(second) + 1, HIWORD(second) + 5);
  ASSERT_TRUE(user_.FinishRecording(MoveTo(click) +
                                        L"sleep 0.1 mousedown 1 sleep 0.08 mouseup 1 sleep 0.12 " +
                                        Stroke(L"x") + L"click 4 sleep 0.1 click 5 ",
                                    2000))
      << user_.failure();
  EXPECT_EQ(WideToUtf8(user_.notepad().Text()), "txAp k");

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
  ASSERT_EQ(user_.EditorLines(), expected);

  ASSERT_TRUE(user_.PlayIntoNotepad()) << user_.failure();
  EXPECT_EQ(WideToUtf8(user_.notepad().WaitForText(L"txAp k", 10000)), "txAp k");
  EXPECT_TRUE(user_.WaitForPlaybackEnd(kReactionMs)) << WindowText(user_.tapwright().MainWindow());
  EXPECT_TRUE(user_.tapwright().Close());
}

// Without a window manager every top-level window sits where it asks to be, and Wine's screen coordinates
// are those of the X screen: the points xdotool moves to are the points recorded.
TEST_F(RecordingExe, MovementRecordsEachPointThePointerWentTo) {
  ASSERT_TRUE(user_.Start("[Macro]\r\nMove=-1\r\n")) << user_.failure();
  const POINT start = user_.OnNotepadText(30, 30);
  ASSERT_TRUE(user_.InNotepad(MoveTo(start)));
  ASSERT_TRUE(WaitUntil(
      [&] {
        POINT cursor{};
        return GetCursorPos(&cursor) && cursor.x == start.x && cursor.y == start.y;
      },
      kReactionMs))
      << "Wine's cursor is not at xdotool's " << PointText(start);
  ASSERT_TRUE(user_.StartRecording()) << user_.failure();
  const POINT points[] = {user_.OnNotepadText(60, 70), user_.OnNotepadText(250, 120),
                          user_.OnNotepadText(400, 260)};
  std::wstring moves;
  for (const POINT& point : points) moves += MoveTo(point) + L"sleep 0.2 ";
  ASSERT_TRUE(user_.FinishRecording(moves, 1000)) << user_.failure();

  std::vector<std::string> expected = {""};
  for (const POINT& point : points) expected.push_back("MousePos(" + PointText(point) + ")");
  EXPECT_EQ(user_.EditorLines(), expected);
  EXPECT_TRUE(user_.tapwright().Close());
}

// The gaps are compared with those a hook of this test saw, which include xdotool's own delays.
TEST_F(RecordingExe, TimeRecordingPutsTheGapsBetweenKeysAsWaitLines) {
  // Both take the time of the press as their hook sees it; what is left is each process's delay in taking
  // its hook's call, which a busy machine stretches.
  constexpr double kToleranceMs = 20;
  const int gaps[] = {300, 900};
  testing::InputWatch watch(true, false);
  ASSERT_TRUE(watch.ready());
  ASSERT_TRUE(user_.Start("[Macro]\r\nTime=-1\r\n")) << user_.failure();
  ASSERT_TRUE(user_.StartRecording()) << user_.failure();
  ASSERT_TRUE(user_.FinishRecording(Stroke(L"a", gaps[0]) + Stroke(L"b", gaps[1]) + Stroke(L"c"), 1500))
      << user_.failure();

  std::vector<double> pressedMs;
  for (const testing::SeenKey& key : watch.Keys()) {
    if (!key.event.keyUp && key.event.vk >= 'A' && key.event.vk <= 'C') pressedMs.push_back(key.ms);
  }
  ASSERT_EQ(pressedMs.size(), 3u);
  const std::vector<std::string> lines = user_.EditorLines();
  ASSERT_EQ(lines.size(), 7u) << WideToUtf8(user_.tapwright().EditorText());
  EXPECT_EQ(lines[0], "");
  // The first wait counts from the start of the recording.
  EXPECT_TRUE(IsWaitLine(lines[1])) << lines[1];
  EXPECT_EQ(lines[2], "A");
  EXPECT_EQ(lines[4], "B");
  EXPECT_EQ(lines[6], "C");
  for (int i = 0; i < 2; ++i) {
    const std::string& wait = lines[3 + 2 * i];
    ASSERT_TRUE(IsWaitLine(wait)) << wait;
    const double gap = pressedMs[i + 1] - pressedMs[i];
    std::printf("gap of %d ms, %.1f ms as seen, recorded as %s\n", gaps[i], gap, wait.c_str());
    EXPECT_NEAR(std::atoi(wait.c_str()), gap, kToleranceMs) << "gap " << i;
  }
  EXPECT_TRUE(user_.tapwright().Close());
}

// xdotool types as fast as the keyboard allows: Shift goes down and up around each capital within a few
// milliseconds, keys follow each other at once. Every press and release gives its line in its order.
TEST_F(RecordingExe, TypedTextIsRecordedKeyByKeyAndPlaysBackTheSame) {
  ASSERT_TRUE(user_.Start("[Macro]\r\n")) << user_.failure();
  ASSERT_TRUE(user_.StartRecording()) << user_.failure();
  // type takes every argument after it as text: the F11 that ends the recording comes apart.
  ASSERT_TRUE(user_.InNotepad(L"type \"Hello, World\"")) << user_.failure();
  ASSERT_EQ(WideToUtf8(user_.notepad().WaitForText(L"Hello, World", kReactionMs)), "Hello, World");
  ASSERT_TRUE(user_.FinishRecording(L"", 0)) << user_.failure();
  const std::vector<std::string> expected = {
      "",      "LShift Down", "H", "LShift Up", "E", "L", "L", "O", ",",
      "Space", "LShift Down", "W", "LShift Up", "O", "R", "L", "D"};
  EXPECT_EQ(user_.EditorLines(), expected);
  ASSERT_TRUE(user_.PlayIntoNotepad()) << user_.failure();
  EXPECT_TRUE(user_.WaitForPlaybackEnd(kReactionMs)) << WindowText(user_.tapwright().MainWindow());
  EXPECT_EQ(WideToUtf8(user_.notepad().WaitForText(L"Hello, World", kReactionMs)), "Hello, World");
  EXPECT_TRUE(user_.tapwright().Close());
}

// 200 characters without a pause between them: the recording takes every key, and its playback types the
// same text.
TEST_F(RecordingExe, TextTypedAtFullSpeedIsRecordedWholeAndPlaysBackTheSame) {
  // Without the double quote, which would end xdotool's argument.
  const std::string sentence = "The Quick (Brown) Fox: 42 = 6 * 7? Jumps_over #9 lazy Dogs! ";
  std::string text;
  while (text.size() < 200) text += sentence;
  text.resize(200);
  ASSERT_TRUE(user_.Start("[Macro]\r\n")) << user_.failure();
  ASSERT_TRUE(user_.StartRecording()) << user_.failure();
  ASSERT_TRUE(user_.InNotepad(L"type --delay 0 \"" + Utf8ToWide(text) + L"\"")) << user_.failure();
  ASSERT_EQ(WideToUtf8(user_.notepad().WaitForText(Utf8ToWide(text), kReactionMs)), text)
      << "xdotool's keys did not all reach notepad";
  ASSERT_TRUE(user_.FinishRecording(L"", 0)) << user_.failure();
  const std::vector<std::string> lines = user_.EditorLines();
  const auto keyLines = std::count_if(lines.begin(), lines.end(), [](const std::string& line) {
    return !line.empty() && line.find("Shift") == std::string::npos;
  });
  EXPECT_EQ(keyLines, static_cast<long>(text.size()));
  ASSERT_TRUE(user_.PlayIntoNotepad()) << user_.failure();
  EXPECT_TRUE(user_.WaitForPlaybackEnd(20000)) << WindowText(user_.tapwright().MainWindow());
  // The played keys are still on their way to notepad when the playback ends.
  EXPECT_EQ(WideToUtf8(user_.notepad().WaitForText(Utf8ToWide(text), 20000)), text);
  EXPECT_TRUE(user_.tapwright().Close());
}

// Wine gives an Alt press as a system key without Alt down; held as the move key, it records the pointer's
// moves, and its own press is not recorded.
TEST_F(RecordingExe, LeftAltAsTheMoveKeyRecordsMovementWhileHeld) {
  ASSERT_TRUE(user_.Start("[Macro]\r\nRecKeyMouse=164\r\n")) << user_.failure();
  const POINT start = user_.OnNotepadText(30, 30);
  ASSERT_TRUE(user_.InNotepad(MoveTo(start)));
  Sleep(500);
  ASSERT_TRUE(user_.StartRecording()) << user_.failure();
  const POINT held[] = {user_.OnNotepadText(60, 70), user_.OnNotepadText(250, 120)};
  const POINT after = user_.OnNotepadText(400, 260);
  ASSERT_TRUE(user_.FinishRecording(L"keydown Alt_L sleep 0.2 " + MoveTo(held[0]) + L"sleep 0.2 " +
                                        MoveTo(held[1]) + L"sleep 0.2 keyup Alt_L sleep 0.2 " +
                                        MoveTo(after) + L"sleep 0.2 ",
                                    1500))
      << user_.failure();
  std::vector<std::string> expected = {""};
  for (const POINT& point : held) expected.push_back("MousePos(" + PointText(point) + ")");
  EXPECT_EQ(user_.EditorLines(), expected);
  EXPECT_TRUE(user_.tapwright().Close());
}

// The play key is unregistered while a recording runs: it is recorded like any key.
TEST_F(RecordingExe, PauseDuringARecordingIsRecordedAndPlaysNothing) {
  ASSERT_TRUE(user_.Start("[Macro]\r\n")) << user_.failure();
  user_.tapwright().SetEditorText(L"KEY z");
  ASSERT_TRUE(user_.StartRecording()) << user_.failure();
  ASSERT_TRUE(user_.FinishRecording(Stroke(L"Pause") + L"sleep 0.5 ", 1000)) << user_.failure();
  EXPECT_EQ(WideToUtf8(user_.tapwright().EditorText()), "KEY z\r\nPause");
  EXPECT_EQ(WindowText(user_.tapwright().MainWindow()), L"Tapwright");
  EXPECT_EQ(user_.notepad().Text(), L"");
  EXPECT_TRUE(user_.tapwright().Close());
}

}  // namespace
}  // namespace tapwright
