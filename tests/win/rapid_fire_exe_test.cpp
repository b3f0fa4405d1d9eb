// Rapid fire with the real program under Wine: a mode chosen from the menu "連打機能(&R)" with the keyboard,
// as a user would, and xdotool's keys as the user's. The key mode types into notepad, the mouse toggle mode
// clicks a window of this test; the repetitions are counted there and compared with the interval. The title
// shows what repeats; the editor keeps the user's script all the while.
#include <windows.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "fixture_window.h"
#include "input_watch.h"
#include "platform/win32/wide_text.h"
#include "program_test_main.h"
#include "recording_driver.h"
#include "tapwright_session.h"
#include "temp_folder.h"
#include "wait_until.h"
#include "xdotool.h"

namespace tapwright {
namespace {

using testing::FixtureWindow;
using testing::Stroke;
using testing::TapwrightExe;
using testing::TapwrightSession;
using testing::WaitUntil;
using testing::WindowText;
using testing::XdotoolPath;

constexpr DWORD kReactionMs = 5000;
// The interval box's number at start-up.
constexpr int kIntervalMs = 100;
constexpr double kRepeatsPerSecond = 1000.0 / kIntervalMs;
constexpr double kTolerance = 3;
// Longer than the program's own pauses after a choice or a stop (200 and 500 ms) and a few repetitions.
constexpr DWORD kSettleMs = 800;
constexpr DWORD kCountMs = 1000;

// Quick keys in the windows of a program, by its file name, whose window gets the X focus first.
bool PressIn(const std::wstring& program, const std::wstring& keys) {
  return testing::StartXdotool(L"search --onlyvisible --classname " + program +
                               L" windowfocus --sync key --delay 20 " + keys);
}

// Alt+R opens the menu in the main window and the item's access key chooses it; the caption then names the
// mode. The keys are quick, so the key mode does not take the access key for the key to repeat. The X focus
// alone does not make a window the one in front under Wine, which gets the keys.
bool ChooseRapidFireItem(HWND main, const std::wstring& accessKey, const std::wstring& caption) {
  SetForegroundWindow(main);
  if (!WaitUntil([&] { return GetForegroundWindow() == main; }, kReactionMs)) return false;
  if (!PressIn(L"tapwright.exe", L"alt+r " + accessKey)) return false;
  return WaitUntil([&] { return WindowText(main) == caption; }, kReactionMs);
}

// What the user has in the editor: the text, the selection, the top line and whether there is an edit to
// undo.
struct EditorState {
  std::wstring text;
  LRESULT selection = 0;
  LRESULT firstLine = 0;
  LRESULT canUndo = 0;
  friend bool operator==(const EditorState&, const EditorState&) = default;
};

EditorState StateOf(const TapwrightSession& tapwright) {
  const HWND edit = tapwright.EditorEdit();
  return {.text = tapwright.EditorText(),
          .selection = SendMessageW(edit, EM_GETSEL, 0, 0),
          .firstLine = SendMessageW(edit, EM_GETFIRSTVISIBLELINE, 0, 0),
          .canUndo = SendMessageW(edit, EM_CANUNDO, 0, 0)};
}

std::string Describe(const EditorState& state) {
  return WideToUtf8(state.text.substr(0, 40)) + "…, selection " + std::to_string(LOWORD(state.selection)) +
         "-" + std::to_string(HIWORD(state.selection)) + ", top line " + std::to_string(state.firstLine) +
         ", undo " + std::to_string(state.canUndo);
}

std::size_t Count(const std::wstring& text, wchar_t ch) {
  return static_cast<std::size_t>(std::count(text.begin(), text.end(), ch));
}

TEST(RapidFireExe, TheKeyModeRepeatsTheKeyPressedInNotepadUntilItIsPressedAgain) {
  testing::RecordingDriver user(TapwrightExe(), XdotoolPath());
  ASSERT_TRUE(user.Start("[Macro]\r\n")) << user.failure();
  const HWND main = user.tapwright().MainWindow();
  ASSERT_TRUE(ChooseRapidFireItem(main, L"s", L"キー連打(Start/Stop)"));
  // The repeated key goes to the window in front.
  ASSERT_TRUE(user.notepad().Focus());

  for (const wchar_t* key : {L"a", L"b"}) {
    SCOPED_TRACE(WideToUtf8(key));
    const std::wstring upper(1, static_cast<wchar_t>(towupper(key[0])));
    const std::wstring repeating = L"キー連打(Start/Stop) - " + upper;
    ASSERT_TRUE(user.InNotepad(Stroke(key)));
    ASSERT_TRUE(WaitUntil([&] { return WindowText(main) == repeating; }, kReactionMs))
        << WideToUtf8(WindowText(main));
    Sleep(kSettleMs);
    const std::size_t before = Count(user.notepad().Text(), key[0]);
    Sleep(kCountMs);
    const std::size_t repeats = Count(user.notepad().Text(), key[0]) - before;
    std::printf("key mode, interval %d ms: %zu repeats of %s in %lu ms\n", kIntervalMs, repeats,
                WideToUtf8(key).c_str(), static_cast<unsigned long>(kCountMs));
    EXPECT_NEAR(static_cast<double>(repeats), kRepeatsPerSecond, kTolerance);
    // Its own taps of the key never count as the user's press that stops it.
    EXPECT_EQ(WindowText(main), repeating);

    ASSERT_TRUE(user.InNotepad(Stroke(key)));
    EXPECT_TRUE(WaitUntil([&] { return WindowText(main) == L"キー連打(Start/Stop)"; }, kReactionMs))
        << WideToUtf8(WindowText(main));
    Sleep(kSettleMs);
    const std::size_t stopped = user.notepad().Text().size();
    Sleep(kCountMs);
    EXPECT_EQ(user.notepad().Text().size(), stopped) << "the repetition goes on after the second press";
  }
  EXPECT_TRUE(user.tapwright().Close());
}

TEST(RapidFireExe, TheMouseToggleModeClicksWhereThePointerIsFromAltWithAFunctionKey) {
  struct Case {
    const wchar_t* key;
    UINT message;
    const wchar_t* status;
  };
  const Case cases[] = {{L"F1", WM_LBUTTONDOWN, L"左クリック"},
                        {L"F3", WM_RBUTTONDOWN, L"右クリック"},
                        {L"F2", WM_MBUTTONDOWN, L"中クリック"}};
  FixtureWindow fixture;
  ASSERT_TRUE(fixture.ready());
  // What the desktop's hooks were given, for a failure's message.
  testing::InputWatch watch(true, false);
  ASSERT_TRUE(watch.ready());
  const auto keysSeen = [&] {
    std::string seen;
    for (const testing::SeenKey& key : watch.Keys()) {
      seen += std::to_string(key.event.vk) + (key.event.keyUp ? " up " : " down ") +
              std::to_string(static_cast<int>(key.ms)) + " ms; ";
    }
    return seen;
  };
  TapwrightSession tapwright(TapwrightExe());
  ASSERT_TRUE(testing::WriteFileBytes(tapwright.ProgramFile("setting.ini"), "[Macro]\r\n"));
  ASSERT_TRUE(tapwright.Start({})) << tapwright.StartError();
  const HWND main = tapwright.WaitForVisibleMainWindow();
  ASSERT_NE(main, nullptr);
  // Apart from the fixture, so that no click lands on the program.
  SetWindowPos(main, nullptr, 700, 460, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  Sleep(1000);
  ASSERT_TRUE(ChooseRapidFireItem(main, L"t", L"マウス連打(Start/Stop)"));

  const auto clicks = [&](UINT message) {
    const std::vector<testing::MouseMessage> seen = fixture.Messages();
    return std::count_if(seen.begin(), seen.end(),
                         [&](const testing::MouseMessage& m) { return m.message == message; });
  };
  // The user works in the window that is clicked: the keys go there, this program's.
  wchar_t path[MAX_PATH] = {};
  GetModuleFileNameW(nullptr, path, MAX_PATH);
  std::wstring fixtureProgram(path);
  fixtureProgram = fixtureProgram.substr(fixtureProgram.find_last_of(L"\\/") + 1);
  // Wine names a program's X windows by its file name in lower case.
  std::transform(fixtureProgram.begin(), fixtureProgram.end(), fixtureProgram.begin(), towlower);
  for (const Case& c : cases) {
    SCOPED_TRACE(WideToUtf8(c.key));
    ASSERT_TRUE(fixture.TakeForeground());
    fixture.ClearMessages();
    watch.Clear();
    const std::wstring repeating = std::wstring(L"マウス連打(Start/Stop) - ") + c.status;
    ASSERT_TRUE(PressIn(fixtureProgram, std::wstring(L"alt+") + c.key));
    ASSERT_TRUE(WaitUntil([&] { return WindowText(main) == repeating; }, kReactionMs))
        << "title: " << WideToUtf8(WindowText(main)) << "; keys: " << keysSeen();
    Sleep(kSettleMs);
    const auto before = clicks(c.message);
    Sleep(kCountMs);
    const auto repeats = clicks(c.message) - before;
    std::printf("mouse toggle mode, interval %d ms: %ld clicks (Alt+%s) in %lu ms\n", kIntervalMs,
                static_cast<long>(repeats), WideToUtf8(c.key).c_str(), static_cast<unsigned long>(kCountMs));
    EXPECT_NEAR(static_cast<double>(repeats), kRepeatsPerSecond, kTolerance);
    for (const testing::MouseMessage& m : fixture.Messages()) {
      EXPECT_EQ(m.x, FixtureWindow::kFreePoint.x);
      EXPECT_EQ(m.y, FixtureWindow::kFreePoint.y);
    }

    ASSERT_TRUE(PressIn(fixtureProgram, std::wstring(L"alt+") + c.key));
    EXPECT_TRUE(WaitUntil([&] { return WindowText(main) == L"マウス連打(Start/Stop)"; }, kReactionMs))
        << WideToUtf8(WindowText(main));
    Sleep(kSettleMs);
    const std::size_t stopped = fixture.Messages().size();
    Sleep(kCountMs);
    EXPECT_EQ(fixture.Messages().size(), stopped)
        << "the clicks go on after the second Alt+" << WideToUtf8(c.key);
  }
  EXPECT_TRUE(tapwright.Close());
}

TEST(RapidFireExe, AModeChosenTwiceGivesTheScriptBackAsTheUserLeftIt) {
  testing::RecordingDriver user(TapwrightExe(), XdotoolPath());
  ASSERT_TRUE(user.Start("[Macro]\r\n")) << user.failure();
  TapwrightSession& tapwright = user.tapwright();
  const HWND main = tapwright.MainWindow();
  const HWND edit = tapwright.EditorEdit();
  std::wstring script;
  for (int line = 1; line <= 60; ++line) script += L"KEY line" + std::to_wstring(line) + L"\r\n";
  tapwright.SetEditorText(script);
  // An edit of the user's to undo, a selection further down and the text scrolled to it.
  SendMessageW(edit, EM_SETSEL, 0, 0);
  SendMessageW(edit, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(L"' mine\r\n"));
  SendMessageW(edit, EM_SETSEL, 300, 310);
  SendMessageW(edit, EM_LINESCROLL, 0, 25);
  const EditorState before = StateOf(tapwright);
  ASSERT_EQ(before.canUndo, TRUE) << Describe(before);
  ASSERT_GT(before.firstLine, 0) << Describe(before);

  ASSERT_TRUE(ChooseRapidFireItem(main, L"s", L"キー連打(Start/Stop)"));
  ASSERT_TRUE(user.notepad().Focus());
  ASSERT_TRUE(user.InNotepad(Stroke(L"a")));
  ASSERT_TRUE(WaitUntil([&] { return WindowText(main) == L"キー連打(Start/Stop) - A"; }, kReactionMs))
      << WideToUtf8(WindowText(main));
  EXPECT_EQ(StateOf(tapwright), before) << Describe(StateOf(tapwright));
  ASSERT_TRUE(user.InNotepad(Stroke(L"a")));
  ASSERT_TRUE(WaitUntil([&] { return WindowText(main) == L"キー連打(Start/Stop)"; }, kReactionMs));
  Sleep(kSettleMs);

  ASSERT_TRUE(ChooseRapidFireItem(main, L"s", L"Tapwright"));
  const EditorState after = StateOf(tapwright);
  EXPECT_EQ(after, before) << Describe(after) << " / " << Describe(before);
  // Ctrl+Z undoes the user's own edit, as it would have before the mode.
  SendMessageW(edit, EM_UNDO, 0, 0);
  EXPECT_EQ(tapwright.EditorText(), script);
  EXPECT_TRUE(tapwright.Close());
}

}  // namespace
}  // namespace tapwright
