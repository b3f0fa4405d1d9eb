// A recording as the user starts and ends it: what the window shows meanwhile, which keys stay the
// program's, and what ends up in the editor and in the record file of a "/rec" start.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "main_controller_fixture.h"
#include "platform/virtual_keys.h"

namespace tapwright {
namespace {

using vk::kF11;
constexpr std::uint16_t kA = 'A';
constexpr std::string_view kRecordFile = "C:\\Tapwright\\Macro\\Rec.txt";

class RecordingTest : public MainControllerTest {
 public:
  // F11 as the user presses it: the key goes down, the system turns it into the hotkey, and it comes up.
  void PressF11() {
    desktop.UserKey(kF11, true);
    desktop.hotkeys.Press(0, kF11);
    desktop.UserKey(kF11, false);
  }
  // A key held for a while, as a person types it.
  void Type(std::uint16_t vk) {
    desktop.UserKey(vk, true);
    desktop.RunFor(80);
    desktop.UserKey(vk, false);
    desktop.RunFor(80);
  }
  void StartIdle() {
    Settings("HotkeyStop=" + std::to_string(kScrollLock) + "\r\n");
    Start();
    desktop.windows.foreground = notepad;
  }
};

TEST_F(RecordingTest, StartingAndEndingChangeTheWindowAndTheKeysInTheirOrder) {
  StartIdle();
  ASSERT_TRUE(desktop.hotkeys.IsRegistered(kHotkeyPlayAbort));
  const std::uint32_t before = desktop.NowMilliseconds();
  PressF11();
  EXPECT_GE(desktop.NowMilliseconds() - before, 500u) << "the starting key is let go first";
  EXPECT_TRUE(controller.Recording());
  EXPECT_EQ(view.recordButtonText, "終了");
  EXPECT_FALSE(view.playEnabled);
  EXPECT_FALSE(view.treeEnabled);
  EXPECT_TRUE(view.editorLocked);
  EXPECT_EQ(view.icon, WindowIcon::kRecording);
  EXPECT_TRUE(desktop.timers.IsRunning(kPollTimer));
  EXPECT_TRUE(desktop.hooks.MouseInstalled());
  EXPECT_TRUE(desktop.hooks.KeyboardInstalled());
  EXPECT_FALSE(desktop.hotkeys.IsRegistered(kHotkeyPlayAbort));
  EXPECT_FALSE(desktop.hotkeys.IsRegistered(kHotkeyPauseResume));
  EXPECT_TRUE(desktop.hotkeys.IsRegistered(kHotkeyRecord));
  EXPECT_TRUE(desktop.hotkeys.IsRegistered(kHotkeyShowHide));
  EXPECT_TRUE(view.CallsStartingWith("FocusEditor").empty()) << "the user works in another program";

  PressF11();
  EXPECT_FALSE(controller.Recording());
  EXPECT_EQ(view.recordButtonText, "記録");
  EXPECT_TRUE(view.playEnabled);
  EXPECT_TRUE(view.treeEnabled);
  EXPECT_FALSE(view.editorLocked);
  EXPECT_EQ(view.icon, WindowIcon::kIdle);
  EXPECT_FALSE(desktop.timers.IsRunning(kPollTimer));
  EXPECT_FALSE(desktop.hooks.MouseInstalled());
  EXPECT_FALSE(desktop.hooks.KeyboardInstalled());
  EXPECT_EQ(desktop.hotkeys.ChordOf(kHotkeyPlayAbort), (testing::FakeHotkeys::Chord{0, kPause}));
  EXPECT_EQ(desktop.hotkeys.ChordOf(kHotkeyPauseResume), (testing::FakeHotkeys::Chord{0, kScrollLock}));
}

TEST_F(RecordingTest, NothingIsTakenInDuringTheWaitAtTheStart) {
  StartIdle();
  controller.OnOptionItem(OptionItem::kMove);
  bool checked = false;
  desktop.At(desktop.NowMilliseconds() + 200, [&] {
    checked = true;
    EXPECT_FALSE(desktop.hooks.MouseInstalled());
    EXPECT_FALSE(desktop.hooks.KeyboardInstalled());
    EXPECT_FALSE(desktop.timers.IsRunning(kPollTimer));
    EXPECT_TRUE(view.editorLocked) << "the window shows the recording from the first moment";
    desktop.UserKey(kA, true);
    desktop.UserMouseMove(3, 4);
    desktop.UserKey(kA, false);
  });
  view.calls.clear();
  PressF11();
  ASSERT_TRUE(checked);
  desktop.RunFor(200);
  PressF11();
  EXPECT_EQ(view.editorText, "");
  EXPECT_EQ(view.CallsStartingWith("SetRecordButtonText"),
            (std::vector<std::string>{"SetRecordButtonText 終了", "SetRecordButtonText 記録"}));
}

// What the user presses in that wait acts as it does during the recording: no playback, no second start,
// and the window keeps showing the recording.
TEST_F(RecordingTest, KeysAndButtonsInTheWaitAtTheStartLeaveTheRecordingAsItIs) {
  desktop.AddFile("C:\\Tapwright\\Macro\\m.txt", "KEY m\r\n");
  Settings("Hotkey=" + std::to_string(kF8) + "|0|F8|C:\\Tapwright\\Macro\\m.txt\r\n");
  Start();
  desktop.windows.foreground = notepad;
  view.editorText = "KEY a";
  struct Case {
    const char* name;
    std::function<void()> press;
  };
  const Case cases[] = {
      {"Play/Abort", [this] { desktop.hotkeys.Press(0, kPause); }},
      {"a per-macro hotkey", [this] { desktop.hotkeys.Press(0, kF8); }},
      {"the Record button", [this] { controller.OnButton(MainButton::kRecord); }},
      {"the options dialog", [this] { controller.OnOptionItem(OptionItem::kDialog); }},
      {"a rapid-fire mode", [this] { controller.OnRapidFireItem(RapidFireMode::kKey); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    desktop.At(desktop.NowMilliseconds() + 200, c.press);
    PressF11();
    EXPECT_TRUE(controller.Recording());
    EXPECT_TRUE(desktop.sent.empty());
    EXPECT_TRUE(view.editorLocked);
    EXPECT_FALSE(view.playEnabled);
    EXPECT_EQ(view.icon, WindowIcon::kRecording);
    EXPECT_EQ(view.title, "Tapwright");
    EXPECT_TRUE(view.CallsStartingWith("ShowOptionsDialog").empty());
    PressF11();
    EXPECT_FALSE(controller.Recording());
    EXPECT_EQ(view.editorText, "KEY a");
  }
}

TEST_F(RecordingTest, TheRecordButtonFocusesTheEditorOfTheProgramInFront) {
  StartIdle();
  desktop.windows.foreground = view.mainWindow;
  controller.OnButton(MainButton::kRecord);
  EXPECT_EQ(view.CallsStartingWith("FocusEditor").size(), 1u);
}

TEST_F(RecordingTest, WhatTheUserTypesEndsUpInTheEditorWithoutTheRecordKey) {
  StartIdle();
  PressF11();
  Type(kA);
  // The Play/Abort key is the user's during a recording: it is recorded and plays nothing.
  desktop.UserKey(kPause, true);
  EXPECT_FALSE(desktop.hotkeys.Press(0, kPause));
  desktop.RunFor(80);
  desktop.UserKey(kPause, false);
  desktop.RunFor(80);
  PressF11();
  EXPECT_EQ(view.editorText, "\r\nA\r\nPause");
  EXPECT_FALSE(controller.Player().IsPlaying);
  EXPECT_TRUE(desktop.sent.empty());
}

TEST_F(RecordingTest, TheClickOnTheRecordButtonThatEndsTheRecordingIsNotRecorded) {
  StartIdle();
  controller.OnOptionItem(OptionItem::kMouse);
  PressF11();
  Type(kA);
  // The Record button, on the main window in front.
  desktop.windows.At(view.mainWindow).rect = {800, 600, 1100, 1000};
  desktop.windows.foreground = view.mainWindow;
  desktop.UserMouseMove(850, 620);
  desktop.UserMouseButton(vk::kLeftButton, true);
  desktop.RunFor(60);
  controller.OnButton(MainButton::kRecord);
  desktop.UserMouseButton(vk::kLeftButton, false);
  EXPECT_EQ(view.editorText, "\r\nA");
}

TEST_F(RecordingTest, NothingStartsARecordingOverAPlaybackAndNothingPlaysDuringOne) {
  desktop.AddFile("C:\\Tapwright\\Macro\\m.txt", "KEY m\r\n");
  Settings("Hotkey=" + std::to_string(kF8) + "|0|F8|C:\\Tapwright\\Macro\\m.txt\r\n");
  Start();
  desktop.windows.foreground = notepad;

  // F11 while a macro plays: the playback goes on with its controls held.
  view.editorText = "KEY a\r\n1000\r\nKEY b";
  PressHotkeyAt(desktop.NowMilliseconds() + 500, 0, kF11);
  controller.OnButton(MainButton::kPlay);
  EXPECT_EQ(desktop.TypedText(), U"ab");
  EXPECT_FALSE(controller.Recording());

  // A per-macro hotkey during a recording is a key like any other.
  view.editorText = "";
  desktop.sent.clear();
  PressF11();
  desktop.UserKey(kF8, true);
  EXPECT_TRUE(desktop.hotkeys.Press(0, kF8));
  desktop.RunFor(80);
  desktop.UserKey(kF8, false);
  desktop.RunFor(80);
  controller.OnButton(MainButton::kPlay);
  EXPECT_TRUE(desktop.sent.empty());
  PressF11();
  EXPECT_EQ(view.editorText, "\r\nF8");
}

// Clearing, opening or dropping a macro during a recording would throw away the lines recorded so far while
// it goes on: only the recorder changes the editor, and the buttons and items that would do it are off.
TEST_F(RecordingTest, DuringARecordingNothingButTheRecorderChangesTheEditor) {
  desktop.AddFile("C:\\Tapwright\\Macro\\m.txt", "KEY m\r\n");
  StartIdle();
  struct Case {
    const char* name;
    std::function<void()> act;
  };
  const Case cases[] = {
      {"the Clear button", [this] { controller.OnButton(MainButton::kClear); }},
      {"the File menu's クリア", [this] { controller.OnFileMenuItem(FileMenuItem::kClear); }},
      {"the Open button",
       [this] {
         desktop.dialogs.openAnswers.push_back("C:\\Tapwright\\Macro\\m.txt");
         controller.OnButton(MainButton::kOpen);
       }},
      {"the File menu's 読み込み", [this] { controller.OnFileMenuItem(FileMenuItem::kOpen); }},
      {"a click on a macro in the tree", [this] { controller.OnTreeMouseUp(TreeMouseButton::kLeft, 120); }},
      {"a double-click on a macro in the tree", [this] { controller.OnTreeDoubleClick(120); }},
      {"a macro file dropped", [this] { controller.OnDrop({"C:\\Tapwright\\Macro\\m.txt"}, std::nullopt); }},
      {"a text dropped", [this] { controller.OnDrop({}, std::string("KEY d")); }},
  };
  view.onEditorChanged = [this] { controller.OnEditorChanged(); };
  PressF11();
  Type(kA);
  EXPECT_FALSE(view.fileCommandsEnabled);
  EXPECT_EQ(view.fileStatusText, "無題（変更あり）");
  const std::string recorded = view.editorText;
  ASSERT_EQ(recorded, "\r\nA");
  for (const Case& c : cases) {
    c.act();
    EXPECT_EQ(view.editorText, recorded) << c.name;
    EXPECT_TRUE(controller.Recording()) << c.name;
    EXPECT_EQ(view.icon, WindowIcon::kRecording) << c.name;
  }
  EXPECT_TRUE(desktop.dialogs.requests.empty()) << "no dialog opened";
  Type(kA);
  PressF11();
  EXPECT_EQ(view.editorText, "\r\nA\r\nA");
  EXPECT_TRUE(view.fileCommandsEnabled);
  controller.OnButton(MainButton::kClear);
  EXPECT_EQ(view.editorText, "");
}

TEST_F(RecordingTest, TheOptionsDialogWaitsForTheEndOfARecording) {
  StartIdle();
  PressF11();
  controller.OnOptionItem(OptionItem::kDialog);
  EXPECT_TRUE(view.CallsStartingWith("ShowOptionsDialog").empty());
  EXPECT_FALSE(desktop.hotkeys.IsRegistered(kHotkeyPlayAbort));
}

TEST_F(RecordingTest, ASecondPressDuringTheStartIsPartOfTheFirst) {
  StartIdle();
  desktop.At(desktop.NowMilliseconds() + 200, [this] { desktop.hotkeys.Press(0, kF11); });
  PressF11();
  EXPECT_TRUE(controller.Recording());
  EXPECT_TRUE(desktop.hooks.KeyboardInstalled());
}

TEST_F(RecordingTest, ClosingTheWindowDuringARecordingEndsItAndKeepsItsLines) {
  StartIdle();
  controller.OnOptionItem(OptionItem::kMove);
  PressF11();
  Type(kA);
  // A move after the last tick is still in the queue when the close comes.
  desktop.UserMouseMove(5, 6);
  controller.OnClose();
  EXPECT_FALSE(desktop.hooks.MouseInstalled());
  EXPECT_FALSE(desktop.hooks.KeyboardInstalled());
  EXPECT_FALSE(desktop.timers.IsRunning(kPollTimer));
  EXPECT_EQ(view.editorText, "\r\nA\r\nMousePos(5,6)");
}

// A "/rec" start keeps what was recorded as the record file, whatever the editor holds at the end; a start
// that recorded nothing leaves an earlier record as it was and makes none.
TEST_F(RecordingTest, TheRecordFileOfARecSwitchIsWhatWasRecorded) {
  struct Case {
    const char* name;
    std::optional<std::string> earlier;
    bool typeA;
    std::optional<std::string> after;
  };
  const Case cases[] = {
      {"recorded, no earlier record", std::nullopt, true, "\r\nA\r\nMousePos(5,6)\r\n"},
      {"recorded over an earlier record", "KEY old\r\n", true, "\r\nA\r\nMousePos(5,6)\r\n"},
      {"nothing recorded keeps the earlier record", "KEY old\r\n", false, "KEY old\r\n"},
      {"nothing recorded makes no record", std::nullopt, false, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing::FakeDesktop desktop;
    desktop.AddFolder("C:\\Tapwright\\Macro");
    if (c.earlier) desktop.AddFile(std::string(kRecordFile), *c.earlier);
    testing::FakeMainView view;
    MainController controller(desktop.platform(), view);
    ASSERT_TRUE(controller.Start("/rec").keepRunning);
    ASSERT_TRUE(controller.Recording());
    if (c.typeA) {
      desktop.UserKey(kA, true);
      desktop.RunFor(80);
      desktop.UserKey(kA, false);
      desktop.RunFor(80);
      // Still queued at the close.
      controller.OnOptionItem(OptionItem::kMove);
      desktop.UserMouseMove(5, 6);
    }
    // The user goes on to open another macro; the record stays what was recorded.
    view.editorText = "KEY e";
    controller.OnClose();
    EXPECT_EQ(desktop.ReadFileBytes(kRecordFile), c.after);
  }
}

TEST_F(RecordingTest, ARecSwitchKeepsThePlaybackKeysTheUsersUntilTheRecordingEnds) {
  Settings("HotkeyStop=" + std::to_string(kScrollLock) + "\r\n");
  Start("/rec");
  ASSERT_TRUE(controller.Recording());
  EXPECT_FALSE(desktop.hotkeys.IsRegistered(kHotkeyPlayAbort));
  EXPECT_FALSE(desktop.hotkeys.IsRegistered(kHotkeyPauseResume));
  PressF11();
  EXPECT_TRUE(desktop.hotkeys.IsRegistered(kHotkeyPlayAbort));
  EXPECT_TRUE(desktop.hotkeys.IsRegistered(kHotkeyPauseResume));
}

}  // namespace
}  // namespace tapwright
