/*
 * Checks how the Play/Abort and Pause/Resume keys are caught by a keyboard hook while a playback
 * runs. The first fixture drives the watch directly: a user key passes the hook, is swallowed or
 * let through, and a timer later hands its id to a callback. The second plays scripts through the
 * whole controller, where a key the hooks let pass may still fire a registered hotkey. Time is
 * virtual in both, so a key can be set for an exact moment of a playback and the length of the
 * playback tells whether it was cut short.
 */
#include "shell/playback_key_watch.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/virtual_keys.h"
#include "settings/settings_file.h"
#include "shell/main_commands.h"
#include "shell/main_controller.h"
#include "support/fake_desktop.h"
#include "support/fake_main_view.h"

namespace tapwright {
namespace {

using testing::FakeDesktop;
using testing::FakeMainView;

using vk::kAlt;
using vk::kControl;
using vk::kPause;
using vk::kShift;
// What the Pause key arrives as while Ctrl is down.
using vk::kCancel;
using vk::kF8;

// The second argument is true for a release, the reverse of UserKey, where true is a press.
InputRecord OwnKey(std::uint16_t vk, bool up) {
  InputRecord record;
  record.vk = vk;
  record.flags = kKeyEventExtendedKey | (up ? kKeyEventKeyUp : 0);
  return record;
}

// The record goes through SendInput, as the program's own keys do, and not through UserKey. The
// watch has to tell the two apart.
void SendOwn(FakeDesktop& desktop, std::uint16_t vk, bool up) {
  const InputRecord records[] = {OwnKey(vk, up)};
  desktop.SendInput(records);
}

class PlaybackKeyWatchTest : public ::testing::Test {
 public:
  // Delivery takes two steps: the hook notes the press, and the desktop's timer then calls
  // DeliverPressed. Without this handler no id would reach the pressed list.
  PlaybackKeyWatchTest() {
    desktop.timers.SetHandler([this](int id) {
      if (id == kPlaybackKeyTimer) watch.DeliverPressed();
    });
  }

  FakeDesktop desktop;
  std::vector<int> pressed;
  // Order matters here: the chain is built on the desktop, the watch on the chain, and the
  // callback writes to the pressed list. Destruction runs backwards, so the watch goes first.
  InputChain chain{desktop.hooks, desktop, desktop};
  PlaybackKeyWatch watch{chain, desktop.timers, [this](int id) { pressed.push_back(id); }};
};

TEST_F(PlaybackKeyWatchTest, TakesTheKeyWithItsRepeatsAndReleaseAndActsOnceOutsideTheHook) {
  ASSERT_TRUE(watch.Start({{kHotkeyPlayAbort, {0, kPause}}, {kHotkeyPauseResume, {kHotkeyAlt, kF8}}}));
  EXPECT_EQ(desktop.UserKey(kPause, true), HookVerdict::kSwallow);
  // The key is taken already, but its action must not run inside the hook call.
  EXPECT_TRUE(pressed.empty());
  // A second press without a release between is what a held key sends. It is swallowed too and
  // must not add another action.
  EXPECT_EQ(desktop.UserKey(kPause, true), HookVerdict::kSwallow);
  EXPECT_EQ(desktop.UserKey(kPause, false), HookVerdict::kSwallow);
  // A swallowed key does not reach the desktop's key state, so other programs would not see it
  // down.
  EXPECT_FALSE(desktop.keyDown[kPause]);
  desktop.RunFor(20);
  EXPECT_EQ(pressed, std::vector<int>{kHotkeyPlayAbort});
  // The timer stops once the press is delivered and does not go on ticking through the playback.
  EXPECT_FALSE(desktop.timers.IsRunning(kPlaybackKeyTimer));

  // F8 without the user's Alt is just F8, whatever the program holds.
  SendOwn(desktop, kAlt, false);
  // Alt is down in the key state at this point, but through the program's own input, so the chord
  // Alt+F8 is not complete.
  EXPECT_EQ(desktop.UserKey(kF8, true), HookVerdict::kPass);
  EXPECT_EQ(desktop.UserKey(kF8, false), HookVerdict::kPass);
  // Releases the program's Alt, so that the Alt of the next lines is the user's alone.
  SendOwn(desktop, kAlt, true);
  desktop.UserKey(kAlt, true);
  EXPECT_EQ(desktop.UserKey(kF8, true), HookVerdict::kSwallow);
  desktop.UserKey(kF8, false);
  desktop.UserKey(kAlt, false);
  desktop.RunFor(20);
  // The same key acts a second time: the release above ended the earlier press, so this one is not
  // taken for a repeat.
  EXPECT_EQ(desktop.UserKey(kPause, true), HookVerdict::kSwallow);
  desktop.UserKey(kPause, false);
  desktop.RunFor(20);
  EXPECT_EQ(pressed, (std::vector<int>{kHotkeyPlayAbort, kHotkeyPauseResume, kHotkeyPlayAbort}));
}

TEST_F(PlaybackKeyWatchTest, BreakIsThePauseKeyUnlessItsScanCodeIsScrollLocks) {
  struct Case {
    const char* name;
    std::uint16_t scan;
    bool extended;
    int id;
  };
  // The virtual key is the same in the three cases, so scan code and extended flag must decide.
  // Scan 0x46 counts as Pause when extended and as the other key when not.
  const Case cases[] = {
      {"Wine's Break", 0x45, false, kHotkeyPlayAbort},
      {"Windows' Break", 0x46, true, kHotkeyPlayAbort},
      {"Windows' Ctrl+Scroll Lock", 0x46, false, kHotkeyPauseResume},
  };
  // Both keys are watched under different ids, so the id delivered shows which key the event was
  // taken for.
  ASSERT_TRUE(watch.Start({{kHotkeyPlayAbort, {0, kPause}}, {kHotkeyPauseResume, {0, 145}}}));
  for (const Case& c : cases) {
    pressed.clear();
    // The event is built by hand and run through the hooks directly, because UserKey takes no scan
    // code.
    KeyHookEvent event{.vk = kCancel, .scan = c.scan, .extended = c.extended};
    EXPECT_EQ(desktop.hooks.RunKeyboard(event), HookVerdict::kSwallow) << c.name;
    event.keyUp = true;
    EXPECT_EQ(desktop.hooks.RunKeyboard(event), HookVerdict::kSwallow) << c.name;
    desktop.RunFor(20);
    EXPECT_EQ(pressed, std::vector<int>{c.id}) << c.name;
  }
}

TEST_F(PlaybackKeyWatchTest, LeavesTheProgramsOwnKeysAlone) {
  ASSERT_TRUE(watch.Start({{kHotkeyPlayAbort, {0, kPause}}}));
  SendOwn(desktop, kPause, false);
  // The program's own Pause passes the hook and reaches the key state, both down and up, and
  // leaves no action behind.
  EXPECT_TRUE(desktop.keyDown[kPause]);
  SendOwn(desktop, kPause, true);
  EXPECT_FALSE(desktop.keyDown[kPause]);
  desktop.RunFor(20);
  EXPECT_TRUE(pressed.empty());
}

TEST_F(PlaybackKeyWatchTest, StopRemovesTheHookAndDropsAPressNotYetActedOn) {
  ASSERT_TRUE(watch.Start({{kHotkeyPlayAbort, {0, kPause}}}));
  // A second Start while the watch is running is refused and leaves the first one working, as the
  // swallowed press below depends on it.
  EXPECT_FALSE(watch.Start({{kHotkeyPlayAbort, {0, kPause}}}));
  desktop.UserKey(kPause, true);
  // Stops between the press and the timer that would deliver it. The press has to be forgotten, or
  // an abort would arrive after the playback it was meant for.
  watch.Stop();
  desktop.RunFor(20);
  EXPECT_TRUE(pressed.empty());
  EXPECT_FALSE(desktop.hooks.KeyboardInstalled());
  EXPECT_EQ(desktop.UserKey(kPause, true), HookVerdict::kPass);
}

TEST_F(PlaybackKeyWatchTest, DoesNotStartWithoutAKeyOrAHook) {
  EXPECT_FALSE(watch.Start({}));
  // The first refusal had nothing to watch. This one has a key but gets no hook, and the watch
  // must not count as running afterwards.
  desktop.hooks.refuseInstall = true;
  EXPECT_FALSE(watch.Start({{kHotkeyPlayAbort, {0, kPause}}}));
  EXPECT_FALSE(watch.Watching());
}

TEST_F(PlaybackKeyWatchTest, AnInnerScopeLeavesTheOuterWatchInPlace) {
  // 119 is the key code of F8, the key pressed inside the outer scope below.
  desktop.AddFile("C:\\setting.ini", "[Macro]\r\nHotkeyStop=119\r\n");
  const SettingsFile settings(desktop, desktop.codec, "C:\\setting.ini");
  HotkeyTable table(desktop.hotkeys, desktop.timers, settings);
  table.RegisterPlayAbort();
  table.RegisterPauseResume();
  {
    // The inner scope finds the watch already running. When it ends it must not stop what it did
    // not start, which the two checks after it show.
    const PlaybackKeyWatch::Scope outer(watch, &table);
    { const PlaybackKeyWatch::Scope inner(watch, &table); }
    EXPECT_TRUE(desktop.hooks.KeyboardInstalled());
    EXPECT_EQ(desktop.UserKey(kF8, true), HookVerdict::kSwallow);
  }
  EXPECT_FALSE(desktop.hooks.KeyboardInstalled());
}

// The controller playing over the fake desktop, with the user's keys passing the hooks and then the system's
// hotkeys as on a real desktop.
class PlaybackKeysTest : public ::testing::Test {
 public:
  PlaybackKeysTest() {
    view.mainWindow = desktop.windows.Add({.className = "TapwrightMain", .text = "Tapwright"});
    desktop.AddFolder("C:\\Tapwright\\Macro");
  }
  void Settings(const std::string& lines) {
    desktop.AddFile("C:\\Tapwright\\setting.ini", "[Macro]\r\n" + lines);
  }

  // A key that the hooks let pass fires the hotkey its chord with every modifier down makes, whoever holds
  // them: that is how a script's Shift turns Pause into Shift+Pause.
  struct Press {
    HookVerdict down = HookVerdict::kPass;
    bool hotkeyFired = false;
  };
  // The hotkey is tried between press and release, as the system does it. A hotkey that starts or
  // resumes a playback runs it inside Press, so the release may come after a whole playback.
  Press UserPress(std::uint16_t vk) {
    Press press;
    press.down = desktop.UserKey(vk, true);
    if (press.down == HookVerdict::kPass) press.hotkeyFired = desktop.hotkeys.Press(ModifiersDown(), vk);
    desktop.UserKey(vk, false);
    return press;
  }
  // Reads the desktop's key state, which holds the script's modifiers together with the user's.
  std::uint32_t ModifiersDown() const {
    const auto& down = desktop.keyDown;
    return (down[kShift] ? kHotkeyShift : 0) | (down[kControl] ? kHotkeyControl : 0) |
           (down[kAlt] ? kHotkeyAlt : 0);
  }
  // Plays the editor's script with the user's key at 1000 ms; the virtual time the playback took.
  std::uint32_t PlayWithUserKeyAt1000(std::uint16_t vk, Press& press) {
    const std::uint32_t start = desktop.NowMilliseconds();
    desktop.At(start + 1000, [&, vk] { press = UserPress(vk); });
    controller.OnButton(MainButton::kPlay);
    return desktop.NowMilliseconds() - start;
  }

  FakeDesktop desktop;
  FakeMainView view;
  MainController controller{desktop.platform(), view};
};

TEST_F(PlaybackKeysTest, AbortAndPauseKeysWorkWhateverModifierTheScriptHolds) {
  struct Case {
    const char* modifier;
    std::uint16_t held;
    // Windows turns Pause into Break while any Ctrl is down, the script's too.
    std::uint16_t arrivesAs;
    std::uint16_t key;
    std::int32_t lineAfter;
  };
  // After an abort the line is back at 0. After a pause it stays at 1, the "5000" line that was
  // being waited on. Pause under Ctrl arrives as kCancel, while F8 stays F8.
  const Case cases[] = {
      {"Shift", kShift, kPause, kPause, 0}, {"Ctrl", kControl, kCancel, kPause, 0},
      {"Alt", kAlt, kPause, kPause, 0},     {"Shift", kShift, kF8, kF8, 1},
      {"Ctrl", kControl, kF8, kF8, 1},      {"Alt", kAlt, kF8, kF8, 1},
  };
  Settings("HotkeyStop=119\r\n");
  ASSERT_TRUE(controller.Start("").keepRunning);
  for (const Case& c : cases) {
    const std::string name = std::string(c.modifier) + " key " + std::to_string(c.key);
    view.editorText = std::string(c.modifier) + " Down\r\n5000\r\n" + c.modifier + " Up\r\nKEY b";
    // Earlier input is dropped, so the search for a typed b looks at this case alone.
    desktop.sent.clear();
    Press press;
    // The script waits 5000 ms, so less than 1500 means that the key at 1000 ended the wait.
    EXPECT_LT(PlayWithUserKeyAt1000(c.arrivesAs, press), 1500u) << name;
    EXPECT_EQ(press.down, HookVerdict::kSwallow) << name;
    EXPECT_FALSE(press.hotkeyFired) << name;
    EXPECT_EQ(controller.Player().CurrentLine, c.lineAfter) << name;
    EXPECT_FALSE(controller.Player().IsPlaying) << name;
    EXPECT_EQ(desktop.TypedText().find(U'b'), std::u32string::npos) << name;
    EXPECT_FALSE(desktop.hooks.KeyboardInstalled()) << name;
  }
}

TEST_F(PlaybackKeysTest, TheUsersOwnModifiersMakeAnotherKey) {
  struct Case {
    const char* name;
    std::string settings;
    // Held by the user from before the playback, and pressed during it before the key.
    std::vector<std::uint16_t> heldBefore;
    std::vector<std::uint16_t> pressedDuring;
    std::uint16_t arrivesAs;
    bool taken;
  };
  // The setting changes the modifier alone and the key stays Pause: 2 goes with Ctrl here and 4
  // with Shift. The Shift cases need a modifier that went down before the hook was there.
  const Case cases[] = {
      {"Ctrl+Pause is not Pause", "", {}, {kControl}, kCancel, false},
      {"Ctrl+Pause is Ctrl+Pause", "HotkeyPlayMod=2\r\n", {}, {kControl}, kCancel, true},
      {"Shift held from before", "HotkeyPlayMod=4\r\n", {kShift}, {}, kPause, true},
      {"Shift held from before is not Pause", "", {kShift}, {}, kPause, false},
  };
  for (const Case& c : cases) {
    // Each case has its own desktop in place of the fixture's, so no key stays held from the case
    // before and the clock starts at 0. The fixed times 900 and 1000 and the limit of 1500 rely on
    // that.
    FakeDesktop desktop;
    desktop.AddFolder("C:\\Tapwright\\Macro");
    desktop.AddFile("C:\\Tapwright\\setting.ini", "[Macro]\r\n" + c.settings);
    FakeMainView view;
    MainController controller(desktop.platform(), view);
    ASSERT_TRUE(controller.Start("").keepRunning);
    view.editorText = "5000\r\nKEY b";
    for (std::uint16_t vk : c.heldBefore) desktop.UserKey(vk, true);
    HookVerdict verdict = HookVerdict::kPass;
    desktop.At(900, [&] {
      for (std::uint16_t vk : c.pressedDuring) desktop.UserKey(vk, true);
    });
    desktop.At(1000, [&] {
      verdict = desktop.UserKey(c.arrivesAs, true);
      desktop.UserKey(c.arrivesAs, false);
    });
    controller.OnButton(MainButton::kPlay);
    EXPECT_EQ(verdict, c.taken ? HookVerdict::kSwallow : HookVerdict::kPass) << c.name;
    // A key that is taken ends the playback near 1000 ms. One that is not lets the 5000 ms pass,
    // and then the b is typed.
    EXPECT_EQ(desktop.NowMilliseconds() < 1500, c.taken) << c.name;
    EXPECT_EQ(desktop.TypedText().find(U'b') == std::u32string::npos, c.taken) << c.name;
  }
}

TEST_F(PlaybackKeysTest, TheHookIsThereOnlyWhileAPlaybackRuns) {
  Settings("HotkeyStop=119\r\n");
  ASSERT_TRUE(controller.Start("").keepRunning);
  EXPECT_FALSE(desktop.hooks.KeyboardInstalled());
  view.editorText = "KEY a\r\n5000\r\nKEY b";
  bool installedDuring = false;
  desktop.At(500, [&] { installedDuring = desktop.hooks.KeyboardInstalled(); });
  // A start request during the settle time runs no second playback, and leaves the hook of this one.
  desktop.At(0, [&] { desktop.hotkeys.Press(0, kPause); });
  Press press;
  PlayWithUserKeyAt1000(kF8, press);
  EXPECT_TRUE(installedDuring);
  EXPECT_EQ(press.down, HookVerdict::kSwallow);
  EXPECT_EQ(controller.Player().CurrentLine, 1);
  EXPECT_FALSE(desktop.hooks.KeyboardInstalled());
  // Paused, the keys are the registered hotkeys' again: F8 resumes through its hotkey.
  EXPECT_TRUE(UserPress(kF8).hotkeyFired);
  EXPECT_EQ(desktop.TypedText(), U"ab");
  EXPECT_FALSE(desktop.hooks.KeyboardInstalled());
}

TEST_F(PlaybackKeysTest, AHotkeyAnotherProgramHeldIsRegisteredOnceItIsFree) {
  desktop.hotkeys.TakeByOtherProgram(0, kPause);
  ASSERT_TRUE(controller.Start("").keepRunning);
  EXPECT_FALSE(desktop.hotkeys.IsRegistered(kHotkeyPlayAbort));
  // Retries during these three seconds must fail quietly as long as the other program has the key.
  desktop.RunFor(3000);
  EXPECT_FALSE(desktop.hotkeys.IsRegistered(kHotkeyPlayAbort));
  desktop.hotkeys.ReleaseByOtherProgram(0, kPause);
  // A retry has to come within 1100 ms of the key getting free. Once it succeeds the retry timer
  // must stop.
  desktop.RunFor(1100);
  EXPECT_TRUE(desktop.hotkeys.IsRegistered(kHotkeyPlayAbort));
  EXPECT_FALSE(desktop.timers.IsRunning(kHotkeyRetryTimer));
  view.editorText = "KEY p";
  EXPECT_TRUE(UserPress(kPause).hotkeyFired);
  EXPECT_EQ(desktop.TypedText(), U"p");
}

TEST_F(PlaybackKeysTest, ACommandLinePlaybackStopsWhileAnotherProgramHoldsItsKey) {
  // The hotkey cannot be registered here, so the hook is the one way left for the key to stop the
  // playback.
  desktop.hotkeys.TakeByOtherProgram(0, kPause);
  desktop.AddFile("C:\\long.txt", "5000\r\nKEY b\r\n");
  Press press;
  desktop.At(1000, [&] { press = UserPress(kPause); });
  // Start plays the file before it returns and asks not to keep running, so the key press must be
  // planned before this call.
  EXPECT_FALSE(controller.Start("C:\\long.txt").keepRunning);
  EXPECT_LT(desktop.NowMilliseconds(), 1500u);
  EXPECT_EQ(press.down, HookVerdict::kSwallow);
  EXPECT_EQ(desktop.TypedText(), U"");
}

}  // namespace
}  // namespace tapwright
