#include "shell/main_controller.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "main_controller_fixture.h"
#include "settings/setting_keys.h"

namespace tapwright {
namespace {

using testing::FakeDesktop;
using testing::FakeMainView;

// Both ways of starting share one controller, so the loop also shows that a finished playback
// leaves the controls unlocked and the player ready for the next one. "loop 2" with "KEY ab" types
// "abab", and the title counts down from 2 to 1 before the plain title returns.
TEST_F(MainControllerTest, PlayButtonAndPlayHotkeyPlayTheEditorScriptAfterTheLastForeignWindow) {
  struct Case {
    const char* name;
    std::function<void(MainControllerTest&)> press;
    std::vector<std::string> titles;
  };
  const Case cases[] = {
      // The buttons' common prologue puts the plain title back first.
      {"Play button",
       [](MainControllerTest& t) { t.controller.OnButton(MainButton::kPlay); },
       {"SetTitle Tapwright", "SetTitle 残り2回", "SetTitle 残り1回", "SetTitle Tapwright"}},
      {"Play/Abort hotkey",
       [](MainControllerTest& t) { t.desktop.hotkeys.Press(0, kPause); },
       {"SetTitle 残り2回", "SetTitle 残り1回", "SetTitle Tapwright"}},
  };
  Start();
  ASSERT_TRUE(started);
  for (const Case& c : cases) {
    // The cases share one desktop and one view; without these resets the second case would also
    // see the keys and titles of the first.
    desktop.sent.clear();
    view.calls.clear();
    view.editorText = "loop 2\r\nKEY ab";
    // The first tick sees a foreign window and the second the program's own. The second must not
    // replace the remembered one, or LastForeignWindow would no longer be notepad when the
    // playback starts.
    desktop.windows.foreground = notepad;
    controller.OnTimer(kForegroundTimer);
    desktop.windows.foreground = view.mainWindow;
    controller.OnTimer(kForegroundTimer);
    c.press(*this);
    EXPECT_EQ(desktop.TypedText(), U"abab") << c.name;
    EXPECT_EQ(controller.Player().LastForeignWindow, notepad) << c.name;
    EXPECT_EQ(view.CallsStartingWith("SetTitle"), c.titles) << c.name;
    EXPECT_EQ(view.CallsStartingWith("Lock"), std::vector<std::string>{"Lock"}) << c.name;
    EXPECT_FALSE(view.controlsLocked) << c.name;
    EXPECT_FALSE(controller.Player().IsPlaying) << c.name;
  }
}

// The second press lands 1000 ms into a wait of 5000 ms, so "a" is already typed and "b" must
// never come. Unlike a pause, an abort puts CurrentLine back to 0.
TEST_F(MainControllerTest, ASecondPressAbortsAndNothingIsLeftToResume) {
  struct Case {
    const char* name;
    std::function<void(MainControllerTest&)> secondPress;
  };
  const Case cases[] = {
      {"Play/Abort hotkey", [](MainControllerTest& t) { t.desktop.hotkeys.Press(0, kPause); }},
      // The Play button is disabled meanwhile; the File menu's item does what it does.
      {"File menu 再生", [](MainControllerTest& t) { t.controller.OnFileMenuItem(FileMenuItem::kPlay); }},
  };
  Start();
  for (const Case& c : cases) {
    desktop.sent.clear();
    view.editorText = "KEY a\r\n5000\r\nKEY b";
    // The time is relative to now because the clock runs on from case to case. It is queued before
    // the Play button, whose call returns only when the playback is over.
    desktop.At(desktop.NowMilliseconds() + 1000, [&] { c.secondPress(*this); });
    const std::uint32_t start = desktop.NowMilliseconds();
    controller.OnButton(MainButton::kPlay);
    EXPECT_EQ(desktop.TypedText(), U"a") << c.name;
    // This bound shows that the wait itself is cut short; suppressing "b" after the full 5000 ms
    // would fail here.
    EXPECT_LT(desktop.NowMilliseconds() - start, 1500u) << c.name;
    EXPECT_FALSE(controller.Player().IsPlaying) << c.name;
    EXPECT_EQ(controller.Player().CurrentLine, 0) << c.name;
    EXPECT_EQ(view.title, "Tapwright") << c.name;
  }
}

TEST_F(MainControllerTest, PauseKeepsTheLineAndTheSameKeyResumesFromIt) {
  // The modifier value 2 is the one that the presses below give as kHotkeyControl.
  Settings("HotkeyStop=" + std::to_string(kScrollLock) + "\r\nHotkeyStopMod=2\r\n");
  Start();
  view.editorText = "KEY a\r\n5000\r\nKEY b";
  PressHotkeyAt(1000, kHotkeyControl, kScrollLock);
  controller.OnButton(MainButton::kPlay);
  EXPECT_EQ(desktop.TypedText(), U"a");
  EXPECT_EQ(controller.Player().CurrentLine, 1);
  EXPECT_EQ(view.CallsStartingWith("SelectEditorLine"), std::vector<std::string>{"SelectEditorLine 1"});

  desktop.hotkeys.Press(kHotkeyControl, kScrollLock);
  EXPECT_EQ(desktop.TypedText(), U"ab");
  EXPECT_EQ(controller.Player().CurrentLine, 0);
  // Without the modifier it is another key, which nobody registered.
  desktop.sent.clear();
  desktop.hotkeys.Press(0, kScrollLock);
  EXPECT_TRUE(desktop.sent.empty());
}

TEST_F(MainControllerTest, APerMacroHotkeyPlaysItsFileAndPutsTheEditorTextBack) {
  desktop.AddFile("C:\\Tapwright\\Macro\\m.txt", "KEY m\r\n");
  // An entry has four fields parted by "|": key code, modifiers, shown name and path. "||" parts
  // the entries, so the second one is key 65, which is 'A', without modifiers and with a path that
  // does not exist.
  Settings("Hotkey=" + std::to_string(kF8) + "|0|F8|C:\\Tapwright\\Macro\\m.txt||65|0|A|C:\\gone.txt\r\n");
  Start();
  view.editorText = "KEY e";
  desktop.hotkeys.Press(0, kF8);
  EXPECT_EQ(desktop.TypedText(), U"m");
  EXPECT_EQ(view.editorText, "KEY e");
  // A hotkey whose file is gone does nothing.
  desktop.sent.clear();
  desktop.hotkeys.Press(0, 'A');
  EXPECT_TRUE(desktop.sent.empty());
  EXPECT_EQ(view.editorText, "KEY e");
}

// The typed text accumulates over the three presses: "m" up to the pause, "n" from the resumed
// macro, then "e" from the editor. The editor has its own text back already during the pause, so
// the resume cannot depend on what the editor shows.
TEST_F(MainControllerTest, APausedPerMacroPlaybackResumesAsItselfWhileTheEditorKeepsItsScript) {
  StartWithAPausingMacroOnF8();
  view.editorText = "KEY e";
  desktop.hotkeys.Press(0, kF8);
  EXPECT_EQ(desktop.TypedText(), U"m");
  EXPECT_EQ(view.editorText, "KEY e");
  desktop.hotkeys.Press(0, kScrollLock);
  EXPECT_EQ(desktop.TypedText(), U"mn") << "the macro goes on, not the editor's script";
  EXPECT_EQ(view.editorText, "KEY e");
  // Once it has ended, the key plays the editor's script again.
  desktop.hotkeys.Press(0, kScrollLock);
  EXPECT_EQ(desktop.TypedText(), U"mne");
}

// F8 types "m" and pauses, Play types "e", and the Pause/Resume key types "e" again. Had the
// paused macro been kept, the last key would have typed its "n" instead.
TEST_F(MainControllerTest, ThePlayKeyAfterAPausedPerMacroPlaybackStartsTheEditorScript) {
  StartWithAPausingMacroOnF8();
  view.editorText = "KEY e";
  desktop.hotkeys.Press(0, kF8);
  desktop.hotkeys.Press(0, kPause);
  desktop.hotkeys.Press(0, kScrollLock);
  EXPECT_EQ(desktop.TypedText(), U"mee") << "nothing of the macro is left to resume";
}

TEST_F(MainControllerTest, AScriptLockHoldsBackThePlaybackHotkeysUntilTheEnd) {
  desktop.AddFile("C:\\Tapwright\\Macro\\m.txt", "KEY m\r\n");
  Settings("Hotkey=" + std::to_string(kF8) + "|0|F8|C:\\Tapwright\\Macro\\m.txt\r\n");
  Start();
  view.editorText = "lock\r\nKEY a\r\n3000\r\nKEY b";
  // Both presses fall inside the wait of 3000 ms, after the script's lock line has run. Without
  // the lock, the Play/Abort press would end the playback before "KEY b".
  PressHotkeyAt(1000, 0, kPause);
  PressHotkeyAt(1500, 0, kF8);
  controller.OnButton(MainButton::kPlay);
  EXPECT_EQ(desktop.TypedText(), U"ab");
  EXPECT_EQ(view.editorText, "lock\r\nKEY a\r\n3000\r\nKEY b");
  EXPECT_FALSE(controller.Player().PlayLocked);
  // The lock ended with the playback: the hotkey plays again.
  desktop.sent.clear();
  view.editorText = "KEY c";
  desktop.hotkeys.Press(0, kPause);
  EXPECT_EQ(desktop.TypedText(), U"c");
}

TEST_F(MainControllerTest, StartUpRegistersTheHotkeysFromTheSettingsAndShowsTheWindow) {
  // The play key moves from Pause to key 120 with Shift, which is modifier 4. Top=-1 and Mouse=1
  // are both read as switched on.
  Settings("HotkeyPlay=120\r\nHotkeyPlayMod=4\r\nTop=-1\r\nMouse=1\r\nTextMode=3\r\nFontSize=12\r\n");
  Start();
  ASSERT_TRUE(started);
  EXPECT_TRUE(desktop.hotkeys.ChordOf(kHotkeyPlayAbort));
  EXPECT_TRUE(desktop.hotkeys.ChordOf(kHotkeyShowHide));
  EXPECT_TRUE(desktop.hotkeys.ChordOf(kHotkeyRecord));
  // No Pause/Resume key is set by default.
  EXPECT_FALSE(desktop.hotkeys.ChordOf(kHotkeyPauseResume));
  view.editorText = "KEY x";
  // The configured chord replaces the default one, so plain Pause must no longer play anything.
  desktop.hotkeys.Press(0, kPause);
  EXPECT_TRUE(desktop.sent.empty());
  desktop.hotkeys.Press(kHotkeyShift, 120);
  EXPECT_EQ(desktop.TypedText(), U"x");

  EXPECT_TRUE(view.visible);
  EXPECT_TRUE(view.topmost);
  EXPECT_TRUE(view.inTaskbar);
  EXPECT_TRUE(view.optionChecked[OptionItem::kMouse]);
  EXPECT_FALSE(view.optionChecked[OptionItem::kMove]);
  EXPECT_EQ(view.editorMode, EditorMode::kHidden);
  EXPECT_EQ(view.fontSize, 12);
  EXPECT_TRUE(view.spinBoxes);
  EXPECT_TRUE(desktop.timers.IsRunning(kForegroundTimer));
}

// A switch alone changes how the window is shown and the program keeps running. A macro path plays
// the file inside Start, which then reports that the program should end. The switch may stand
// before or after the path.
TEST(MainControllerStart, CommandLineSwitchesAndAMacroPath) {
  struct Case {
    std::string_view arguments;
    bool started;
    std::vector<std::string> shows;
    std::u32string typed;
  };
  const Case cases[] = {
      {"", true, {"Show kShow"}, U""},
      {"/M", true, {"Show kShowMinimized"}, U""},
      {"/h", true, {}, U""},
      // The macro plays and the program ends: the window is never shown.
      {"C:\\m.txt", false, {}, U"m"},
      // A minimised window shows the count on its taskbar button while the macro plays.
      {"/m C:\\m.txt", false, {"Show kShowMinimizedNoActivate"}, U"m"},
      {"C:\\m.txt /h", false, {}, U"m"},
  };
  for (const Case& c : cases) {
    FakeDesktop desktop;
    desktop.AddFile("C:\\m.txt", "KEY m\r\n");
    FakeMainView view;
    MainController controller(desktop.platform(), view);
    EXPECT_EQ(controller.Start(c.arguments).keepRunning, c.started) << c.arguments;
    EXPECT_EQ(view.CallsStartingWith("Show "), c.shows) << c.arguments;
    EXPECT_EQ(desktop.TypedText(), c.typed) << c.arguments;
  }
}

TEST(MainControllerStart, ACommandLineMacroThatFailsOrIsNoMacroEndsWithAStatusAndAReason) {
  struct Case {
    std::string bytes;
    int exitStatus;
    std::string messageStart;
    std::u32string typed;
  };
  // The length 11 is given because the bytes contain a NUL: five before it, the NUL and five after
  // it. Built from the literal alone, the string would stop at "KEY a" and be an ordinary macro.
  const Case cases[] = {
      {"KEY a\r\n", kExitOk, "", U"a"},
      {"KEY a\r\nfx\r\nKEY b\r\n", kExitScriptFailed, "2 行目: ", U"a"},
      {std::string("KEY a\0KEY b", 11), kExitNotAMacro, "NUL 文字を含むため", U""},
  };
  for (const Case& c : cases) {
    FakeDesktop desktop;
    desktop.AddFile("C:\\m.tpw", c.bytes);
    FakeMainView view;
    MainController controller(desktop.platform(), view);
    const StartOutcome outcome = controller.Start("C:\\m.tpw");
    EXPECT_FALSE(outcome.keepRunning);
    EXPECT_EQ(outcome.exitStatus, c.exitStatus) << c.bytes;
    // Every string starts with "", so for the successful case this check proves nothing; the next
    // one makes its message empty.
    EXPECT_TRUE(outcome.message.starts_with(c.messageStart)) << outcome.message;
    EXPECT_EQ(outcome.message.empty(), c.messageStart.empty()) << outcome.message;
    EXPECT_EQ(desktop.TypedText(), c.typed) << c.bytes;
  }
}

TEST_F(MainControllerTest, AnotherCopyEndsTheStartBeforeAnythingIsShown) {
  struct Case {
    OtherCopy other;
    int exitStatus;
    // A copy that runs is left alone without a word; one that would not finish ending is named.
    bool told;
  };
  for (const Case& c : {Case{OtherCopy::kRunning, kExitOk, false},
                        Case{OtherCopy::kStillEnding, kExitOtherCopyEnding, true}}) {
    testing::FakeMainView second;
    second.mainWindow = view.mainWindow;
    second.otherCopy = c.other;
    MainController copy{desktop.platform(), second};
    const StartOutcome outcome = copy.Start("");
    EXPECT_FALSE(outcome.keepRunning);
    EXPECT_EQ(outcome.exitStatus, c.exitStatus);
    EXPECT_EQ(!outcome.message.empty(), c.told) << outcome.message;
    EXPECT_FALSE(second.visible);
    EXPECT_FALSE(second.spinBoxes);
  }
}

TEST_F(MainControllerTest, ShutdownWritesTheSettingsInOneReplace) {
  Settings("; the user's own note\r\nFontSize=11\r\nTray=0\r\n");
  Start();
  controller.OnOptionItem(OptionItem::kMove);
  controller.OnOptionItem(OptionItem::kTop);
  view.splitterLeft = 1500;
  view.position = {FormWindowState::kNormal, 300, 400, 6000, 7000};
  view.speedText = "250";
  const int writesBefore = desktop.writeCount;
  controller.OnClose();
  EXPECT_EQ(desktop.writeCount - writesBefore, 1);
  EXPECT_EQ(IniText(),
            "[Macro]\r\n; the user's own note\r\nFontSize=11\r\nTray=0\r\nMouse=0\r\nMouCl=0\r\nMove=-1\r\n"
            "RecAct=0\r\nTime=0\r\nTop=-1\r\nTreeIcon=0\r\nSplit=1500\r\nSpeed=250\r\nWinState=0\r\nX="
            "300\r\nY=400\r\n"
            "H=7000\r\nW=6000\r\n");
  EXPECT_TRUE(view.destroyed);
  EXPECT_FALSE(view.visible);
  EXPECT_FALSE(desktop.timers.IsRunning(kForegroundTimer));
  EXPECT_FALSE(desktop.hotkeys.ChordOf(kHotkeyPlayAbort));
  EXPECT_FALSE(view.spinBoxes);
  // A second close after the end of the session writes nothing more.
  controller.OnEndSession();
  EXPECT_EQ(desktop.writeCount - writesBefore, 1);
}

TEST_F(MainControllerTest, ClosingACommandLinePlaybackWritesNoSettings) {
  const std::string before = "[Macro]\r\nTop=-1\r\nSplit=2000\r\nWinState=2\r\n";
  desktop.AddFile(std::string(kIni), before);
  desktop.AddFile("C:\\long.txt", "KEY a\r\n5000\r\nKEY b\r\n");
  // The close must be queued before Start, which plays the file and does not return until that
  // ends. At 1000 ms the macro is in its wait of 5000 ms.
  desktop.At(1000, [this] { controller.OnClose(); });
  Start("C:\\long.txt");
  EXPECT_EQ(IniText(), before);
  EXPECT_EQ(desktop.writeCount, 0);
  EXPECT_EQ(view.CallsStartingWith("EndProgramNow"), std::vector<std::string>{"EndProgramNow"});
  // Ending in the middle of a macro must not leave a key held down on the desktop.
  EXPECT_FALSE(std::ranges::any_of(desktop.keyDown, [](bool down) { return down; }));
}

TEST_F(MainControllerTest, TheTraySwitchMovesTheTaskbarButtonAndTheIconToggleTheWindow) {
  Start();
  view.calls.clear();
  controller.OnOptionItem(OptionItem::kTray);
  EXPECT_TRUE(desktop.tray.IsShown());
  // The order matters to this check: the window is hidden while its taskbar button is taken away
  // and shown again afterwards.
  EXPECT_EQ(view.calls, (std::vector<std::string>{"Show kHide", "ShowInTaskbar off", "Show kShow"}));

  view.calls.clear();
  desktop.tray.Click(TrayClick::kLeftButtonDown);
  EXPECT_FALSE(view.visible);
  desktop.tray.Click(TrayClick::kLeftButtonDown);
  EXPECT_TRUE(view.visible);
  desktop.tray.Click(TrayClick::kRightButtonDown);
  // The calls are not cleared between the clicks, so this one list covers two left clicks and the
  // right click, which opens the File menu.
  EXPECT_EQ(view.calls, (std::vector<std::string>{"Show kHide", "BringToFront", "Show kShow", "BringToFront",
                                                  "BringToFront", "PopUpFileMenu"}));
  // Minimised with the tray on, the window leaves the screen.
  controller.OnMinimized();
  EXPECT_FALSE(view.visible);

  // Choosing the same item again switches the tray off, which removes the icon and brings the
  // taskbar button back.
  controller.OnOptionItem(OptionItem::kTray);
  EXPECT_FALSE(desktop.tray.IsShown());
  EXPECT_TRUE(view.inTaskbar);
}

}  // namespace

// What the settings file cannot do is said where the user sees it, next to the other messages, and never
// stops the program.
TEST_F(MainControllerTest, ASettingsFileThatCannotBeKeptIsNamedInTheStatusBar) {
  struct Case {
    const char* name;
    std::string bytes;
    testing::FakeFileAttributes attributes;
    const char* said;
  };
  const Case cases[] = {
      {"read-only", "[Macro]\r\nFontSize=12\r\n", {.readOnly = true}, "読み取り専用"},
      {"no text", std::string("[Macro]\r\nFontSize=12\r\n") + std::string(2, '\0'), {}, "テキストではない"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing::FakeDesktop caseDesktop;
    testing::FakeMainView caseView;
    caseView.mainWindow = caseDesktop.windows.Add({.className = "TapwrightMain", .text = "Tapwright"});
    caseDesktop.AddFolder("C:\\Tapwright");
    caseDesktop.AddFolder("C:\\Tapwright\\Macro");
    caseDesktop.AddFile(std::string(kIni), c.bytes, c.attributes);
    MainController caseController{caseDesktop.platform(), caseView};
    ASSERT_TRUE(caseController.Start("").keepRunning);
    EXPECT_NE(caseView.statusText.find(c.said), std::string::npos) << caseView.statusText;
    EXPECT_NE(caseView.statusText.find("setting.ini"), std::string::npos) << caseView.statusText;
  }
}

TEST_F(MainControllerTest, AWritableSettingsFileAddsNothingToTheStatusBar) {
  Settings("FontSize=12\r\n");
  Start();
  EXPECT_EQ(view.statusText, "");
}

}  // namespace tapwright
