// The rapid-fire modes over the fake desktop: the key mode against the poll, the mouse toggle and hold modes,
// what each leaves in the editor, and the hooks and timers they hold.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "main_controller_fixture.h"
#include "platform/virtual_keys.h"

namespace tapwright {
namespace {

using vk::kAlt;
using vk::kF1;
using vk::kF11;
using vk::kF2;
using vk::kF3;
using vk::kLeftAlt;
using vk::kLeftControl;
using vk::kLeftShift;
constexpr std::uint32_t kHeldMs = 80;
constexpr ScreenPoint kCursor{300, 200};
constexpr std::string_view kScript = "KEY mine\r\n' the user's own";

// The program started with ScrollLock as the Pause/Resume key, Q as the move key and W as the click key,
// and notepad in front.
class RapidFireTest : public MainControllerTest {
 public:
  RapidFireTest() {
    Settings("HotkeyStop=" + std::to_string(kScrollLock) + "\r\nRecKeyMouse=81\r\nRecKeyClick=87\r\n");
    Start();
    desktop.windows.foreground = notepad;
    desktop.cursor = kCursor;
    view.editorText = kScript;
  }

  // What the title shows after the mode's caption: what repeats.
  std::string Status() const {
    const std::size_t dash = view.title.find(" - ");
    return dash == std::string::npos ? "" : view.title.substr(dash + 3);
  }
  // The editor holds the user's script, never touched by a mode.
  void ExpectScriptUntouched() const {
    EXPECT_EQ(view.editorText, kScript);
    for (const char* change : {"SetEditorText", "InsertEditorText", "AppendEditorText", "SetEditorPlace"}) {
      EXPECT_TRUE(view.CallsStartingWith(change).empty()) << change;
    }
  }

  std::uint32_t Now() { return desktop.NowMilliseconds(); }
  // Idles until the virtual clock reaches ms; a tick that sleeps may carry it past.
  void RunUntil(std::uint32_t ms) {
    while (static_cast<std::int32_t>(ms - Now()) > 0) desktop.RunFor(1);
  }
  // Aims at a moment instead of adding up steps, so time that a tick spends sleeping counts toward
  // ms.
  void RunFor(std::uint32_t ms) { RunUntil(Now() + ms); }
  // The user presses the keys in order at that moment and lets them go, in the other order, kHeldMs later.
  void ChordAt(std::uint32_t at, const std::vector<std::uint16_t>& keys) {
    std::uint32_t offset = 0;
    for (std::uint16_t vk : keys) {
      desktop.At(at + offset, [this, vk] { desktop.UserKey(vk, true); });
      // The releases run backwards. For Alt and F1 at t: Alt goes down at t and F1 at t+5, F1
      // comes up at t+95 and Alt at t+100, so the modifier encloses the key. The lambdas copy vk
      // because they run after this loop has ended.
      desktop.At(at + kHeldMs + 10 * static_cast<std::uint32_t>(keys.size()) - offset,
                 [this, vk] { desktop.UserKey(vk, false); });
      offset += 5;
    }
  }
  void HotkeyAt(std::uint32_t at, std::uint32_t key) { PressHotkeyAt(at, 0, key); }
  // Presses of the key the program sent.
  int Taps(std::uint16_t vk) const {
    // Only the press half of a tap is counted; the record with the key-up flag is skipped, so one
    // tap counts as one.
    int taps = 0;
    for (const InputRecord& record : desktop.sent) {
      if (record.type == InputType::kKeyboard && record.vk == vk && (record.flags & kKeyEventKeyUp) == 0) {
        ++taps;
      }
    }
    return taps;
  }
  // Clicks of the button with this down flag the program sent.
  int Clicks(std::uint32_t downFlag) const {
    int clicks = 0;
    for (const InputRecord& record : desktop.sent) {
      // Tests a bit, since the flags may hold others too. Given an up flag, it counts releases
      // instead.
      if (record.type == InputType::kMouse && (record.flags & downFlag) != 0) ++clicks;
    }
    return clicks;
  }
  // Reads the timer, not the clicks. In the hold mode it is true even while no key is held.
  bool Repeating() const { return desktop.timers.IsRunning(kRapidFireTimer); }
};

// How the repetition is stopped, at a moment.
using StopAt = std::function<void(RapidFireTest&, std::uint32_t at)>;

TEST_F(RapidFireTest, TheKeyModeRepeatsTheKeyPressedUntilItIsPressedAgain) {
  struct Case {
    const char* name;
    std::string interval;
    std::uint32_t periodMs;
    StopAt stop;
  };
  const StopAt pressA = [](RapidFireTest& t, std::uint32_t at) { t.ChordAt(at, {'A'}); };
  const Case cases[] = {
      {"A again, seen by the poll", "100", 100, pressA},
      // The repeater ticks between two polls here and sees the key first.
      {"A again, seen by the repeater", "75", 75, pressA},
      {"the Play/Abort key", "100", 100, [](RapidFireTest& t, std::uint32_t at) { t.HotkeyAt(at, kPause); }},
      {"the Pause/Resume key", "100", 100,
       [](RapidFireTest& t, std::uint32_t at) { t.HotkeyAt(at, kScrollLock); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    view.intervalText = c.interval;
    const std::uint32_t start = Now();
    controller.OnRapidFireItem(RapidFireMode::kKey);
    desktop.sent.clear();
    ChordAt(start + 20, {'A'});
    RunUntil(start + 250);
    EXPECT_EQ(view.title, "キー連打(Start/Stop) - A");
    EXPECT_EQ(Taps('A'), 0) << "A repeats only after the pause that lets it go up";
    RunUntil(start + 250 + c.periodMs + 1);
    EXPECT_EQ(Taps('A'), 1);
    const int beforeSecond = Taps('A');
    RunFor(1000);
    EXPECT_NEAR(Taps('A') - beforeSecond, 1000.0 / c.periodMs, 1.0);
    // The program's own A, caught between its press and its release, is not the user's.
    const InputRecord ownDown[] = {{.type = InputType::kKeyboard, .vk = 'A'}};
    desktop.SendInput(ownDown);
    RunFor(300);
    EXPECT_TRUE(Repeating());
    EXPECT_EQ(Status(), "A");

    c.stop(*this, start + 1660);
    RunUntil(start + 1660 + 700);
    EXPECT_FALSE(Repeating());
    EXPECT_EQ(view.title, "キー連打(Start/Stop)");
    const int afterStop = Taps('A');
    RunFor(1000);
    EXPECT_EQ(Taps('A'), afterStop) << "the key that stopped it is not chosen again";

    ChordAt(Now() + 10, {'B'});
    RunFor(1300);
    EXPECT_EQ(Status(), "B");
    EXPECT_NEAR(Taps('B'), 1000.0 / c.periodMs, 1.0);
    EXPECT_EQ(Taps('A'), afterStop);

    controller.OnRapidFireItem(RapidFireMode::kKey);
    EXPECT_FALSE(Repeating());
    EXPECT_EQ(view.title, "Tapwright");
    ExpectScriptUntouched();
  }
}

TEST_F(RapidFireTest, TheKeyModeNeverChoosesTheKeysTheRecordingLeavesOut) {
  struct Case {
    const char* name;
    std::uint16_t key;
    std::string chosen;
  };
  const Case cases[] = {
      {"the record key", kF11, ""}, {"the move key", 'Q', ""},           {"the click key", 'W', ""},
      {"a mouse button", 1, ""},    {"a key that gives no line", 7, ""}, {"a letter", 'E', "E"},
  };
  // Clicks are polled, but a button is never a key to repeat.
  controller.OnOptionItem(OptionItem::kMouse);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    controller.OnRapidFireItem(RapidFireMode::kKey);
    if (c.key == 1) {
      desktop.At(Now() + 20, [this] { desktop.UserMouseButton(vk::kLeftButton, true); });
      desktop.At(Now() + 100, [this] { desktop.UserMouseButton(vk::kLeftButton, false); });
    } else {
      ChordAt(Now() + 20, {c.key});
    }
    RunFor(600);
    EXPECT_EQ(Status(), c.chosen);
    EXPECT_EQ(Repeating(), !c.chosen.empty());
    controller.OnRapidFireItem(RapidFireMode::kKey);
  }
}

TEST_F(RapidFireTest, TheKeyModeTakesNoKeyPressedInTheProgramsOwnWindow) {
  view.mainWindow = desktop.windows.Add({.className = "TapwrightMain", .text = "Tapwright"});
  controller.OnRapidFireItem(RapidFireMode::kKey);
  // Alt+R, as the user opens the menu that turns the mode off.
  desktop.windows.foreground = view.mainWindow;
  ChordAt(Now() + 20, {kLeftAlt, 'R'});
  RunFor(600);
  EXPECT_FALSE(Repeating());
  EXPECT_EQ(Status(), "");
  desktop.windows.foreground = notepad;
  ChordAt(Now() + 20, {'E'});
  RunFor(600);
  EXPECT_EQ(Status(), "E");
  controller.OnRapidFireItem(RapidFireMode::kKey);
}

TEST_F(RapidFireTest, TheMouseToggleModeStartsWithAltAndAFunctionKey) {
  struct Trigger {
    std::uint16_t key;
    std::uint32_t downFlag;
    std::string status;
  };
  const Trigger triggers[] = {{kF1, kMouseEventLeftDown, "左クリック"},
                              {kF2, kMouseEventMiddleDown, "中クリック"},
                              {kF3, kMouseEventRightDown, "右クリック"}};
  controller.OnRapidFireItem(RapidFireMode::kMouseToggle);
  for (const Trigger& trigger : triggers) {
    SCOPED_TRACE(trigger.status);
    desktop.sent.clear();
    desktop.mouseEvents.clear();
    ChordAt(Now() + 20, {kLeftAlt, trigger.key});
    RunFor(600);
    EXPECT_EQ(view.title, "マウス連打(Start/Stop) - " + trigger.status);
    const int before = Clicks(trigger.downFlag);
    RunFor(1000);
    EXPECT_NEAR(Clicks(trigger.downFlag) - before, 10, 1);
    EXPECT_EQ(Clicks(trigger.downFlag << 1), Clicks(trigger.downFlag)) << "every press is let go";
    for (const testing::FakeDesktop::MouseEventSeen& event : desktop.mouseEvents) {
      EXPECT_EQ(event.at, kCursor) << "a click lands where the cursor is";
    }
    for (const InputRecord& record : desktop.sent) EXPECT_EQ(record.flags & kMouseEventAbsolute, 0u);
    // The same keys again stop it.
    ChordAt(Now() + 10, {kLeftAlt, trigger.key});
    RunFor(700);
    EXPECT_FALSE(Repeating());
    EXPECT_EQ(Status(), "");
  }
  ExpectScriptUntouched();
}

TEST_F(RapidFireTest, LeftClicksStopAtAnyModifierAndDoNotSwitchButtons) {
  struct Case {
    const char* name;
    StopAt stop;
  };
  const auto chord = [](std::vector<std::uint16_t> keys) {
    return [keys](RapidFireTest& t, std::uint32_t at) { t.ChordAt(at, keys); };
  };
  const Case cases[] = {
      {"Alt+F1 again", chord({kLeftAlt, kF1})},
      {"Alt+F3 while left clicks run", chord({kLeftAlt, kF3})},
      {"Alt+F2 while left clicks run", chord({kLeftAlt, kF2})},
      {"Shift alone", chord({kLeftShift})},
      {"Ctrl alone", chord({kLeftControl})},
      {"Alt alone", chord({kLeftAlt})},
      {"the Play/Abort key", [](RapidFireTest& t, std::uint32_t at) { t.HotkeyAt(at, kPause); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    controller.OnRapidFireItem(RapidFireMode::kMouseToggle);
    desktop.sent.clear();
    ChordAt(Now() + 20, {kLeftAlt, kF1});
    RunFor(1000);
    ASSERT_TRUE(Repeating());
    ASSERT_GT(Clicks(kMouseEventLeftDown), 0);
    c.stop(*this, Now() + 10);
    RunFor(700);
    EXPECT_FALSE(Repeating());
    EXPECT_EQ(Status(), "");
    const int left = Clicks(kMouseEventLeftDown);
    RunFor(1000);
    EXPECT_EQ(Clicks(kMouseEventLeftDown), left);
    EXPECT_EQ(Clicks(kMouseEventRightDown) + Clicks(kMouseEventMiddleDown), 0);
    controller.OnRapidFireItem(RapidFireMode::kMouseToggle);
  }
}

TEST_F(RapidFireTest, TheMouseHoldModeClicksOnlyWhileItsKeysAreHeld) {
  struct Case {
    std::uint16_t key;
    std::uint32_t downFlag;
    std::string status;
  };
  const Case cases[] = {{kF1, kMouseEventLeftDown, "左クリック"},
                        {kF2, kMouseEventMiddleDown, "中クリック"},
                        {kF3, kMouseEventRightDown, "右クリック"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.status);
    controller.OnRapidFireItem(RapidFireMode::kMouseHold);
    desktop.sent.clear();
    RunFor(500);
    EXPECT_EQ(desktop.sent.size(), 0u) << "nothing is held: no click";
    const std::uint32_t held = Now() + 10;
    desktop.At(held, [this] { desktop.UserKey(kAlt, true); });
    desktop.At(held + 5, [this, &c] { desktop.UserKey(c.key, true); });
    desktop.At(held + 1005, [this, &c] { desktop.UserKey(c.key, false); });
    desktop.At(held + 1010, [this] { desktop.UserKey(kAlt, false); });
    RunUntil(held + 500);
    EXPECT_EQ(view.title, "マウス連打(Push) - " + c.status);
    RunUntil(held + 1100);
    EXPECT_NEAR(Clicks(c.downFlag), 10, 1);
    EXPECT_EQ(Clicks(c.downFlag << 1), Clicks(c.downFlag));
    EXPECT_EQ(view.title, "マウス連打(Push)");
    const std::size_t sent = desktop.sent.size();
    RunFor(1000);
    EXPECT_EQ(desktop.sent.size(), sent);
    EXPECT_TRUE(Repeating()) << "the repeater keeps looking at the keys";
    controller.OnRapidFireItem(RapidFireMode::kMouseHold);
  }
}

TEST_F(RapidFireTest, TheHoldModeTakesANewIntervalAtItsNextTick) {
  controller.OnRapidFireItem(RapidFireMode::kMouseHold);
  ASSERT_EQ(desktop.timers.PeriodOf(kRapidFireTimer), 100u);
  view.intervalText = "250";
  // One millisecond past the first 100 ms tick, which reads the box and starts the timer again
  // with 250. The next waits are 251 for the same reason.
  RunFor(101);
  EXPECT_EQ(desktop.timers.PeriodOf(kRapidFireTimer), 250u);
  // An empty box keeps the period; a number past the range counts as its nearer end.
  view.intervalText = "";
  RunFor(251);
  EXPECT_EQ(desktop.timers.PeriodOf(kRapidFireTimer), 250u);
  view.intervalText = "0";
  RunFor(251);
  // The box's lowest, 1 ms, which the system raises to its shortest period.
  EXPECT_EQ(desktop.timers.PeriodOf(kRapidFireTimer), 10u);
}

TEST_F(RapidFireTest, NoWindowLineGoesIntoTheStatusWhileAModePolls) {
  controller.OnOptionItem(OptionItem::kRecAct);
  const WindowHandle other = desktop.windows.Add({.className = "CabinetWClass", .text = "フォルダー"});
  for (RapidFireMode mode : {RapidFireMode::kKey, RapidFireMode::kMouseToggle}) {
    view.calls.clear();
    controller.OnRapidFireItem(mode);
    RunFor(200);
    desktop.windows.foreground = other;
    RunFor(200);
    desktop.windows.foreground = notepad;
    RunFor(200);
    ExpectScriptUntouched();
    controller.OnRapidFireItem(mode);
  }
}

TEST_F(RapidFireTest, AModeChosenTwiceGivesTheScriptBackWhereTheUserWas) {
  struct Case {
    RapidFireMode mode;
    std::vector<std::uint16_t> trigger;
    std::string title;
  };
  const Case cases[] = {
      {RapidFireMode::kKey, {'A'}, "キー連打(Start/Stop) - A"},
      {RapidFireMode::kMouseToggle, {kLeftAlt, kF1}, "マウス連打(Start/Stop) - 左クリック"},
      {RapidFireMode::kMouseHold, {kAlt, kF1}, "マウス連打(Push) - 左クリック"},
  };
  const EditorPlace place{.selectionStart = 4, .selectionEnd = 8, .firstVisibleLine = 1, .scrollX = 30};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    view.editorPlace = place;
    view.calls.clear();
    controller.OnRapidFireItem(c.mode);
    EXPECT_TRUE(view.editorLocked);
    // The hold mode shows its status only while the keys are held.
    const std::uint32_t at = Now() + 20;
    ChordAt(at, c.trigger);
    RunUntil(at + 90);
    EXPECT_EQ(view.title, c.title);
    // Ended from the menu, whatever repeats at the time.
    RunFor(600);
    controller.OnRapidFireItem(c.mode);
    EXPECT_EQ(view.title, "Tapwright");
    EXPECT_FALSE(view.editorLocked);
    EXPECT_EQ(view.editorPlace, place);
    ExpectScriptUntouched();
  }
  // Ended by the exit: what the editor holds then is the user's script.
  controller.OnRapidFireItem(RapidFireMode::kMouseToggle);
  ChordAt(Now() + 20, {kLeftAlt, kF1});
  RunFor(600);
  ASSERT_TRUE(Repeating());
  controller.OnClose();
  ExpectScriptUntouched();
}

TEST_F(RapidFireTest, ShutdownStopsTheTimersAndRemovesTheHooksOfAMode) {
  controller.OnRapidFireItem(RapidFireMode::kKey);
  ChordAt(Now() + 20, {'A'});
  RunFor(600);
  // The repetition and the keyboard hook have to be there first, so that finding them gone is due
  // to the close. The mode is still on when OnClose is called.
  ASSERT_TRUE(Repeating());
  ASSERT_TRUE(desktop.hooks.KeyboardInstalled());
  controller.OnClose();
  EXPECT_FALSE(desktop.timers.IsRunning(kPollTimer));
  EXPECT_FALSE(Repeating());
  EXPECT_FALSE(desktop.hooks.KeyboardInstalled());
  EXPECT_FALSE(desktop.hooks.MouseInstalled());
}

}  // namespace
}  // namespace tapwright
