// The Help menu, the options dialog's item, and what the status bar says of hotkeys that could not be had.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "main_controller_fixture.h"
#include "platform/virtual_keys.h"

namespace tapwright {
namespace {

using testing::FakeShell;

using vk::kF9;

// Drives the controller through its menu, tray and hotkey entry points over a fake desktop and a
// fake view, then reads back what reached the shell, the hotkey table, the timers, the status bar
// and the sent input. Most tests lay out files and settings first and then call Start; a few
// change them while the program runs, to show that the new state is picked up. Code that must run
// while the options dialog is open goes into view.onOptionsDialog, which is called from inside
// OnOptionItem. Time is virtual and moves on through RunFor or during a playback, so retries and
// schedules need no real waiting.
TEST_F(MainControllerTest, HelpItemsAreEnabledExactlyWhenTheirFilesExist) {
  struct Case {
    const char* name;
    std::vector<std::string> files;
    std::vector<std::string> folders;
    bool readMe, commandList, update;
  };
  const Case cases[] = {
      {"none", {}, {}, false, false, false},
      {"all", {"ReadMe.txt", "操作記録名一覧.txt", "Update.exe"}, {}, true, true, true},
      {"only the list", {"操作記録名一覧.txt"}, {}, false, true, false},
      // A folder under the name opens nothing a user wants.
      {"a folder named ReadMe.txt", {}, {"ReadMe.txt"}, false, false, false},
  };
  Start();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // One desktop and one started controller serve all the cases, so the files of the case before
    // must go first. Otherwise "only the list" would still find the ReadMe.txt that "all" added.
    for (const char* name : {"ReadMe.txt", "操作記録名一覧.txt", "Update.exe"}) {
      desktop.RemovePath(std::string("C:\\Tapwright\\") + name);
    }
    for (const std::string& name : c.files) desktop.AddFile("C:\\Tapwright\\" + name, "text");
    for (const std::string& name : c.folders) desktop.AddFolder("C:\\Tapwright\\" + name);
    // The files came after Start, so the items follow them only if the controller looks at the
    // disk each time the menu opens.
    controller.OnHelpMenuOpening();
    EXPECT_EQ(view.helpEnabled[HelpItem::kReadMe], c.readMe);
    EXPECT_EQ(view.helpEnabled[HelpItem::kCommandList], c.commandList);
    EXPECT_EQ(view.helpEnabled[HelpItem::kUpdate], c.update);
    // These two depend on no file and stay enabled even in the case "none".
    EXPECT_TRUE(view.helpEnabled[HelpItem::kHomePage]);
    EXPECT_TRUE(view.helpEnabled[HelpItem::kVersion]);
  }
}

TEST_F(MainControllerTest, HelpItemsOpenTheirFilesThroughTheShellWithoutWaiting) {
  desktop.AddFile("C:\\Tapwright\\ReadMe.txt", "text");
  desktop.AddFile("C:\\Tapwright\\操作記録名一覧.txt", "text");
  desktop.AddFile("C:\\Tapwright\\Update.exe", "MZ");
  Start();
  controller.OnHelpItem(HelpItem::kReadMe);
  controller.OnHelpItem(HelpItem::kCommandList);
  controller.OnHelpItem(HelpItem::kUpdate);
  // Gone between the opening of the menu and the click: nothing.
  desktop.RemovePath("C:\\Tapwright\\ReadMe.txt");
  controller.OnHelpItem(HelpItem::kReadMe);
  // Four clicks leave three requests: the last one finds its file gone and adds nothing, not even
  // a failed attempt.
  const std::vector<FakeShell::Request> expected = {
      {view.mainWindow, "C:\\Tapwright\\ReadMe.txt", "", ""},
      {view.mainWindow, "C:\\Tapwright\\操作記録名一覧.txt", "", ""},
      {view.mainWindow, "C:\\Tapwright\\Update.exe", "", ""},
  };
  EXPECT_EQ(desktop.shell.requests, expected);
  EXPECT_TRUE(desktop.sent.empty());
}

TEST_F(MainControllerTest, TheHomePageIsASettingAndOnlyAWebAddressIsOpened) {
  struct Case {
    const char* setting;
    std::vector<std::string> opened;
  };
  // An absent setting falls back to the default address. The upper-case HTTP case shows that the
  // scheme is matched without regard to case and that the address is passed on as written.
  const Case cases[] = {
      {"", {std::string(setting::kHomePage.defaultValue)}},
      {"HomePage=https://example.jp/tapwright\r\n", {"https://example.jp/tapwright"}},
      {"HomePage=HTTP://example.jp/\r\n", {"HTTP://example.jp/"}},
      // Anyone who can write the settings file must not be able to make the menu start a program.
      {"HomePage=C:\\Windows\\system32\\cmd.exe\r\n", {}},
      {"HomePage=file:///C:/x.exe\r\n", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.setting);
    // From the second case on, the settings change under a program that is already running, so the
    // click has to see the new address without a restart.
    Settings(c.setting);
    desktop.shell.requests.clear();
    if (!started) Start();
    controller.OnHelpItem(HelpItem::kHomePage);
    std::vector<std::string> opened;
    for (const FakeShell::Request& request : desktop.shell.requests) opened.push_back(request.file);
    EXPECT_EQ(opened, c.opened);
  }
}

TEST_F(MainControllerTest, TheVersionBoxShowsTheProgramFilesVersionAndTheCredit) {
  desktop.processes.version = ProgramVersion{2, 10, 7};
  Start();
  // The comparison below is exact, so calls recorded during Start must not be among those
  // compared.
  view.calls.clear();
  controller.OnHelpItem(HelpItem::kVersion);
  EXPECT_EQ(view.calls,
            std::vector<std::string>{"ShowMessage Tapwright Ver2.10.7\t制作: Tapwright 開発チーム"});
}

TEST_F(MainControllerTest, TheOptionsDialogHoldsNoHotkeysAndReadsThemAnewWhenClosed) {
  desktop.AddFile("C:\\Tapwright\\Macro\\m.txt", "KEY m\r\n");
  Settings("Hotkey=" + std::to_string(kF8) +
           "|0|F8|C:\\Tapwright\\Macro\\m.txt\r\nHotkeyStop=" + std::to_string(kScrollLock) + "\r\n");
  Start();
  desktop.timers.Start(kScheduleTimer, 800);
  // Any value but 0 will do: if the dialog never opened, the check for 0 below would then fail
  // instead of passing unnoticed.
  std::size_t registeredDuringDialog = 99;
  view.onOptionsDialog = [&](OptionsDialog&) {
    registeredDuringDialog = desktop.hotkeys.RegisteredCount();
    // What the dialog writes: Play/Abort on F9, and the macro on A.
    Settings("HotkeyPlay=" + std::to_string(kF9) + "\r\nHotkeyStop=" + std::to_string(kScrollLock) +
             "\r\nHotkey=65|0|A|C:\\Tapwright\\Macro\\m.txt\r\n");
  };
  controller.OnOptionItem(OptionItem::kDialog);
  EXPECT_EQ(registeredDuringDialog, 0u);
  EXPECT_EQ(desktop.hotkeys.RegisteredCount(), 5u);
  // Pause and F8 were the keys before the dialog. Both must be free now, with F9 and A (65) in
  // their place.
  EXPECT_FALSE(desktop.hotkeys.Press(0, kPause));
  EXPECT_FALSE(desktop.hotkeys.Press(0, kF8));
  // The editor types e and the macro types m, so the typed text tells which key started what: A
  // gives "m", and F9 then adds "e".
  view.editorText = "KEY e";
  EXPECT_TRUE(desktop.hotkeys.Press(0, 'A'));
  EXPECT_EQ(desktop.TypedText(), U"m");
  EXPECT_TRUE(desktop.hotkeys.Press(0, kF9));
  EXPECT_EQ(desktop.TypedText(), U"me");
}

TEST_F(MainControllerTest, AProgramClosedWhileTheOptionsDialogIsOpenTakesNoHotkeyOrScheduleBack) {
  Settings("Auto=インターバル,0:00:02,C:\\Tapwright\\Macro\\a.txt\r\n");
  desktop.AddFile("C:\\Tapwright\\Macro\\a.txt", "KEY a");
  Start();
  // Without a running timer here, finding it stopped later would prove nothing.
  ASSERT_TRUE(desktop.timers.IsRunning(kScheduleTimer));
  // The session ends inside the dialog call, and OnOptionItem still has its own end to run. That
  // end must not register the hotkeys or start the schedule again.
  view.onOptionsDialog = [this](OptionsDialog&) { controller.OnEndSession(); };
  controller.OnOptionItem(OptionItem::kDialog);
  EXPECT_FALSE(desktop.timers.IsRunning(kScheduleTimer));
  EXPECT_EQ(desktop.hotkeys.RegisteredCount(), 0u);
  // Five seconds cover two turns of the two-second interval, so a schedule that came back would
  // have typed a.
  desktop.RunFor(5000);
  EXPECT_TRUE(desktop.sent.empty());
}

TEST_F(MainControllerTest, TheStatusBarNamesTheHotkeysThatCouldNotBeRegistered) {
  desktop.AddFile("C:\\Tapwright\\Macro\\m.txt", "KEY m\r\n");
  // The macro wants the key Play/Abort already has.
  Settings("Hotkey=" + std::to_string(kPause) + "|0|Pause|C:\\Tapwright\\Macro\\m.txt\r\n");
  // This makes a second kind of failure beside the macro's: one key is held by another program,
  // the other is already used by this one. The status gives each its own reason.
  desktop.hotkeys.TakeByOtherProgram(kHotkeyAlt, 122);
  Start();
  EXPECT_EQ(view.statusText,
            "使えないホットキー: 表示・非表示（このキーの組み合わせは、ほかのプログラムが使っています）、"
            "マクロ「m.txt」（ほかのホットキーと同じキーです）");
  // Once the other program lets go, the retry gets the key and the status says only what is left.
  desktop.hotkeys.ReleaseByOtherProgram(kHotkeyAlt, 122);
  // The retry comes about once a second, so 1100 ms lets one happen.
  desktop.RunFor(1100);
  EXPECT_EQ(view.statusText, "使えないホットキー: マクロ「m.txt」（ほかのホットキーと同じキーです）");
}

TEST_F(MainControllerTest, NothingStartsWhileTheOptionsDialogIsOpenAndItDoesNotOpenDuringAPlayback) {
  Start();
  view.editorText = "KEY a";
  view.visible = true;
  view.onOptionsDialog = [&](OptionsDialog&) {
    view.calls.clear();
    // The tray icon and its File menu still reach the program: only show/hide acts.
    controller.OnTray(TrayClick::kRightButtonDown);
    controller.OnFileMenuItem(FileMenuItem::kPlay);
    EXPECT_TRUE(view.calls.empty());
    // The window starts visible, so the first click hides it and the second shows it again, which
    // is why it is visible after the dialog.
    controller.OnTray(TrayClick::kLeftButtonDown);
    controller.OnTray(TrayClick::kLeftButtonDown);
    EXPECT_EQ(view.calls,
              (std::vector<std::string>{"Show kHide", "BringToFront", "Show kShow", "BringToFront"}));
  };
  controller.OnOptionItem(OptionItem::kDialog);
  EXPECT_TRUE(desktop.sent.empty());
  EXPECT_TRUE(view.visible);

  // During a playback the item does nothing: the playback keeps its keys and goes on to its end.
  view.onOptionsDialog = nullptr;
  view.editorText = "KEY a\r\n1000\r\nKEY b";
  view.calls.clear();
  // Queued before the button, because the playback runs to its end inside OnButton. At 500 ms it
  // is within the wait of 1000 between the two keys.
  desktop.At(desktop.NowMilliseconds() + 500, [&] { controller.OnOptionItem(OptionItem::kDialog); });
  controller.OnButton(MainButton::kPlay);
  EXPECT_TRUE(view.CallsStartingWith("ShowOptionsDialog").empty());
  EXPECT_EQ(desktop.TypedText(), U"ab");
  EXPECT_TRUE(desktop.hotkeys.IsRegistered(kHotkeyPlayAbort));
}

// While a playback, a rapid-fire mode or a recording runs, the options dialog does not open and the command
// menu's items leave the locked editor alone: both are greyed when their menu opens, and no longer after.
TEST_F(MainControllerTest, ItemsThatWouldDoNothingAreGreyedWhenTheirMenuOpens) {
  using vk::kF11;
  Start();
  desktop.windows.foreground = notepad;
  const auto expectEnabled = [this](bool enabled, const char* when) {
    view.optionEnabled.clear();
    // Set to the opposite of what is expected, so the check on the command menu passes only if
    // opening the menu wrote the value.
    view.commandMenuEnabled = !enabled;
    controller.OnOptionMenuOpening();
    controller.OnCommandMenuOpening();
    EXPECT_EQ(view.optionEnabled[OptionItem::kDialog], enabled) << when;
    EXPECT_EQ(view.commandMenuEnabled, enabled) << when;
  };
  expectEnabled(true, "idle");

  view.editorText = "KEY a\r\n1000\r\nKEY b";
  desktop.At(desktop.NowMilliseconds() + 500, [&] { expectEnabled(false, "during a playback"); });
  controller.OnButton(MainButton::kPlay);
  expectEnabled(true, "after the playback");

  controller.OnRapidFireItem(RapidFireMode::kKey);
  expectEnabled(false, "in a rapid-fire mode");
  // Choosing the same mode a second time ends it.
  controller.OnRapidFireItem(RapidFireMode::kKey);
  expectEnabled(true, "after the rapid-fire mode");

  desktop.At(desktop.NowMilliseconds() + 200, [&] { expectEnabled(false, "at the start of a recording"); });
  desktop.hotkeys.Press(0, kF11);
  expectEnabled(false, "during a recording");
  desktop.hotkeys.Press(0, kF11);
  expectEnabled(true, "after the recording");
}

TEST_F(MainControllerTest, TheStatusBarChangesOnlyWhenWhatItSaysDoes) {
  desktop.hotkeys.TakeByOtherProgram(kHotkeyAlt, 122);
  Start();
  // Retries one second apart fall five times into 5.5 seconds, and each finds the same failure, so
  // the text is set just once, at the start.
  desktop.RunFor(5500);
  // Five retries that found the key still taken.
  EXPECT_EQ(view.CallsStartingWith("SetStatusText").size(), 1u);
}

TEST_F(MainControllerTest, UnderAModalWindowOnlyTheShowHideKeyActs) {
  desktop.AddFile("C:\\Tapwright\\Macro\\m.txt", "KEY m\r\n");
  Settings("Hotkey=" + std::to_string(kF8) +
           "|0|F8|C:\\Tapwright\\Macro\\m.txt\r\nHotkeyStop=" + std::to_string(kScrollLock) + "\r\n");
  Start();
  view.editorText = "KEY e";
  view.visible = true;
  {
    // The hold lasts as long as this object. The inner block ends it before the last key press,
    // which must play the editor's script again.
    const MainController::ModalWindowScope modal(controller);
    // Without the hold, Pause would play the editor's "KEY e" and F8 would play m.txt, so either
    // would leave something in desktop.sent.
    for (const std::uint32_t key : {kPause, kScrollLock, kF8}) desktop.hotkeys.Press(0, key);
    EXPECT_TRUE(desktop.sent.empty());
    EXPECT_EQ(view.editorText, "KEY e");
    desktop.hotkeys.Press(kHotkeyAlt, 122);
    EXPECT_FALSE(view.visible);
  }
  desktop.hotkeys.Press(0, kPause);
  EXPECT_EQ(desktop.TypedText(), U"e");
}

}  // namespace
}  // namespace tapwright
