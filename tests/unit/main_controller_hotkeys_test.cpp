// What each hotkey does in each state of the program: idle, playing, paused, under a script's lock, and in a
// rapid-fire mode.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "main_controller_fixture.h"
#include "platform/virtual_keys.h"

namespace tapwright {
namespace {

using vk::kF6;
using vk::kF7;
constexpr std::uint32_t kShowHideModifiers = kHotkeyAlt;
using vk::kF11;

// The program in a state, a hotkey pressed in it, and what the user then sees.
class HotkeyActionTest : public MainControllerTest {
 public:
  HotkeyActionTest() {
    desktop.AddFile("C:\\Tapwright\\Macro\\m.txt", "KEY m\r\n");
    desktop.AddFolder("C:\\Tapwright\\Macro\\folder.txt");
    // F8 plays a macro; F7 names a folder, F6 a file that is gone.
    Settings("HotkeyStop=" + std::to_string(kScrollLock) + "\r\nHotkey=" + std::to_string(kF8) +
             "|0|F8|C:\\Tapwright\\Macro\\m.txt||" + std::to_string(kF7) +
             "|0|F7|C:\\Tapwright\\Macro\\folder.txt||" + std::to_string(kF6) + "|0|F6|C:\\gone.txt\r\n");
    Start();
    view.visible = true;
  }
};

enum class State { kIdle, kPlaying, kPlayingLocked, kPaused, kRapidFireRepeating, kRapidFireWaiting };

struct Case {
  const char* name;
  State state;
  std::uint32_t modifiers;
  std::uint32_t key;
  // Typed into the foreground window from the start of the state to the end of everything.
  std::u32string typed;
  // What the editor shows at the end.
  std::string editor;
  bool visibleAfter = true;
  // In a rapid-fire mode: the repetition still runs afterwards.
  bool stillRepeating = false;
};

constexpr std::string_view kScript = "KEY a\r\n1000\r\nKEY b";
constexpr std::string_view kLockedScript = "lock\r\nKEY a\r\n1000\r\nKEY b";

TEST_F(HotkeyActionTest, EachHotkeyInEachState) {
  const std::string script(kScript);
  const std::string locked(kLockedScript);
  const Case cases[] = {
      {"Play/Abort idle plays", State::kIdle, 0, kPause, U"ab", script},
      {"Play/Abort while playing aborts", State::kPlaying, 0, kPause, U"a", script},
      {"Play/Abort under lock does nothing", State::kPlayingLocked, 0, kPause, U"ab", locked},
      {"Play/Abort while paused starts over", State::kPaused, 0, kPause, U"aab", script},
      {"Pause/Resume idle plays", State::kIdle, 0, kScrollLock, U"ab", script},
      {"Pause/Resume while playing pauses", State::kPlaying, 0, kScrollLock, U"a", script},
      {"Pause/Resume under lock does nothing", State::kPlayingLocked, 0, kScrollLock, U"ab", locked},
      {"Pause/Resume while paused resumes", State::kPaused, 0, kScrollLock, U"ab", script},
      {"per-macro idle plays and restores", State::kIdle, 0, kF8, U"m", script},
      {"per-macro on a folder does nothing", State::kIdle, 0, kF7, U"", script},
      {"per-macro on a missing file does nothing", State::kIdle, 0, kF6, U"", script},
      {"per-macro while playing aborts and does not play", State::kPlaying, 0, kF8, U"a", script},
      {"per-macro under lock does nothing", State::kPlayingLocked, 0, kF8, U"ab", locked},
      {"Record while playing does nothing", State::kPlaying, 0, kF11, U"ab", script},
      {"Show/Hide idle hides", State::kIdle, kShowHideModifiers, kF11, U"", script, false},
      {"Show/Hide while playing hides", State::kPlaying, kShowHideModifiers, kF11, U"ab", script, false},
      {"Show/Hide under lock hides", State::kPlayingLocked, kShowHideModifiers, kF11, U"ab", locked, false},
      // A mode that repeats: the playback keys stop the repetition; nothing plays, and the editor keeps the
      // script.
      {"Play/Abort stops rapid fire", State::kRapidFireRepeating, 0, kPause, U"", script},
      {"Pause/Resume stops rapid fire", State::kRapidFireRepeating, 0, kScrollLock, U"", script},
      {"per-macro in rapid fire does nothing", State::kRapidFireRepeating, 0, kF8, U"", script, true, true},
      {"Record in rapid fire does nothing", State::kRapidFireRepeating, 0, kF11, U"", script, true, true},
      {"Show/Hide in rapid fire hides", State::kRapidFireRepeating, kShowHideModifiers, kF11, U"", script,
       false, true},
      // A mode that waits for its trigger: the playback keys do nothing at all.
      {"Play/Abort in a waiting mode does nothing", State::kRapidFireWaiting, 0, kPause, U"", script},
      {"Pause/Resume in a waiting mode does nothing", State::kRapidFireWaiting, 0, kScrollLock, U"", script},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    desktop.sent.clear();
    view.visible = true;
    switch (c.state) {
      case State::kIdle:
        view.editorText = script;
        desktop.hotkeys.Press(c.modifiers, c.key);
        break;
      case State::kPlaying:
      case State::kPlayingLocked:
        view.editorText = c.state == State::kPlaying ? script : locked;
        PressHotkeyAt(desktop.NowMilliseconds() + 500, c.modifiers, c.key);
        controller.OnButton(MainButton::kPlay);
        break;
      case State::kPaused:
        view.editorText = script;
        PressHotkeyAt(desktop.NowMilliseconds() + 500, 0, kScrollLock);
        controller.OnButton(MainButton::kPlay);
        ASSERT_FALSE(controller.Player().IsPlaying);
        desktop.hotkeys.Press(c.modifiers, c.key);
        break;
      case State::kRapidFireRepeating:
      case State::kRapidFireWaiting:
        view.editorText = script;
        controller.OnRapidFireItem(c.state == State::kRapidFireRepeating ? RapidFireMode::kMouseHold
                                                                         : RapidFireMode::kKey);
        desktop.hotkeys.Press(c.modifiers, c.key);
        break;
    }
    EXPECT_EQ(desktop.TypedText(), c.typed);
    EXPECT_EQ(view.editorText, c.editor);
    EXPECT_EQ(view.visible, c.visibleAfter);
    EXPECT_FALSE(controller.Player().IsPlaying);
    if (c.state == State::kRapidFireRepeating || c.state == State::kRapidFireWaiting) {
      EXPECT_EQ(desktop.timers.IsRunning(kRapidFireTimer), c.stillRepeating);
      EXPECT_TRUE(view.editorLocked) << "the mode stays on";
      controller.OnRapidFireItem(c.state == State::kRapidFireRepeating ? RapidFireMode::kMouseHold
                                                                       : RapidFireMode::kKey);
    }
    // Whatever was paused is ended, so the next case starts idle.
    if (controller.Player().RemainingLoops > 0) desktop.hotkeys.Press(0, kPause);
  }
}

TEST_F(HotkeyActionTest, AMacroHotkeyGivesTheEditorItsScriptBackWhereTheUserWas) {
  const EditorPlace place{.selectionStart = 3, .selectionEnd = 7, .firstVisibleLine = 12, .scrollX = 40};
  struct Case {
    const char* name;
    std::string macro;
    std::u32string typed;
  };
  const Case cases[] = {
      {"played to its end", "KEY m\r\n", U"m"},
      {"paused and resumed", "KEY m\r\n<pause>\r\nKEY n\r\n", U"mn"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    desktop.AddFile("C:\\Tapwright\\Macro\\m.txt", c.macro);
    desktop.sent.clear();
    view.SetEditorText(std::string(kScript));
    // The macro's pause gives the editor back too; the Pause/Resume key resumes the macro.
    for (const std::uint32_t key : {kF8, kScrollLock}) {
      if (desktop.TypedText() == c.typed) break;
      view.editorPlace = place;
      view.calls.clear();
      desktop.hotkeys.Press(0, key);
      EXPECT_EQ(view.editorText, kScript);
      EXPECT_EQ(view.editorPlace, place);
      ASSERT_FALSE(view.calls.empty());
      EXPECT_EQ(view.calls.back(), "SetEditorPlace") << "after the text is back";
    }
    EXPECT_EQ(desktop.TypedText(), c.typed);
  }
}

TEST_F(HotkeyActionTest, TheShowHideKeyAndTheTrayHideAShownWindowAndBringBackOneOutOfSight) {
  struct Case {
    const char* name;
    bool visible;
    bool minimized;
    std::vector<std::string> calls;
  };
  const Case cases[] = {
      {"shown", true, false, {"Show kHide", "BringToFront"}},
      // Minimised on the taskbar or into the tray, the window is out of the user's way: it comes back.
      {"minimised on the taskbar", true, true, {"Show kRestore", "BringToFront"}},
      {"minimised into the tray", false, true, {"Show kRestore", "BringToFront"}},
      {"hidden", false, false, {"Show kShow", "BringToFront"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const bool tray : {false, true}) {
      view.visible = c.visible;
      view.minimized = c.minimized;
      view.calls.clear();
      if (tray) {
        controller.OnTray(TrayClick::kLeftButtonDown);
      } else {
        desktop.hotkeys.Press(kShowHideModifiers, kF11);
      }
      EXPECT_EQ(view.calls, c.calls) << (tray ? "tray" : "hotkey");
    }
  }
}

TEST_F(HotkeyActionTest, StoppingRapidFireWaitsHalfASecondForTheLastClickToLand) {
  controller.OnRapidFireItem(RapidFireMode::kMouseHold);
  ASSERT_TRUE(desktop.timers.IsRunning(kRapidFireTimer));
  const std::uint32_t before = desktop.NowMilliseconds();
  desktop.hotkeys.Press(0, kPause);
  EXPECT_GE(desktop.NowMilliseconds() - before, 500u);
  // Only a running repetition is stopped: the second press finds nothing to do and does not wait.
  const std::uint32_t second = desktop.NowMilliseconds();
  desktop.hotkeys.Press(0, kPause);
  EXPECT_EQ(desktop.NowMilliseconds() - second, 0u);
}

TEST_F(HotkeyActionTest, ChoosingARapidFireModeAndTurningItOff) {
  struct Step {
    RapidFireMode item;
    std::string title;
    WindowIcon icon;
    bool locked;
    bool repeaterRuns;
    // Every mode reads the user's keys from the keyboard hook; none has a use for the mouse hook.
    bool hooked;
    std::optional<RapidFireMode> checked;
  };
  const Step steps[] = {
      {RapidFireMode::kKey, "キー連打(Start/Stop)", WindowIcon::kKeyRapidFire, true, false, true,
       RapidFireMode::kKey},
      // Another item switches the mode at once.
      {RapidFireMode::kMouseToggle, "マウス連打(Start/Stop)", WindowIcon::kMouseRapidFire, true, false, true,
       RapidFireMode::kMouseToggle},
      {RapidFireMode::kMouseHold, "マウス連打(Push)", WindowIcon::kMouseRapidFire, true, true, true,
       RapidFireMode::kMouseHold},
      // The checked item again turns rapid fire off.
      {RapidFireMode::kMouseHold, "Tapwright", WindowIcon::kIdle, false, false, false, std::nullopt},
      {RapidFireMode::kMouseToggle, "マウス連打(Start/Stop)", WindowIcon::kMouseRapidFire, true, false, true,
       RapidFireMode::kMouseToggle},
      {RapidFireMode::kMouseToggle, "Tapwright", WindowIcon::kIdle, false, false, false, std::nullopt},
  };
  // With the icon in the notification area, which shows each mode's picture too.
  controller.OnOptionItem(OptionItem::kTray);
  // Opened, so that an overwrite save would go to it.
  desktop.dialogs.openAnswers.push_back("C:\\Tapwright\\Macro\\m.txt");
  controller.OnButton(MainButton::kOpen);
  view.editorText = "status";
  for (const Step& step : steps) {
    SCOPED_TRACE(step.title);
    controller.OnRapidFireItem(step.item);
    EXPECT_EQ(view.title, step.title);
    EXPECT_EQ(view.icon, step.icon);
    EXPECT_EQ(view.editorLocked, step.locked);
    EXPECT_EQ(view.mainControlsEnabled, !step.locked);
    EXPECT_FALSE(desktop.timers.IsRunning(kPollTimer)) << "the recorder's poll has no part in a mode";
    EXPECT_EQ(desktop.timers.IsRunning(kRapidFireTimer), step.repeaterRuns);
    EXPECT_EQ(desktop.tray.icon(), step.icon);
    EXPECT_EQ(desktop.hooks.KeyboardInstalled(), step.hooked);
    EXPECT_FALSE(desktop.hooks.MouseInstalled());
    for (RapidFireMode item : {RapidFireMode::kKey, RapidFireMode::kMouseToggle, RapidFireMode::kMouseHold}) {
      EXPECT_EQ(view.rapidFireChecked[item], step.checked == item) << static_cast<int>(item);
    }
  }
  EXPECT_EQ(view.editorText, "status") << "turning a mode off leaves the editor alone";
  desktop.dialogs.requests.clear();
  controller.OnButtonRightClick(MainButton::kSave);
  ASSERT_EQ(desktop.dialogs.requests.size(), 1u) << "an overwrite save must ask for a name again";
  EXPECT_EQ(desktop.dialogs.requests[0].kind, testing::FakeFileDialogs::Kind::kSave);
}

TEST_F(HotkeyActionTest, TheRepeaterTakesItsPeriodFromTheIntervalBox) {
  struct Case {
    std::string typed;
    std::uint32_t period;
  };
  // An empty box keeps the period the repeater had; a number past the range counts as its nearer end.
  const Case cases[] = {{"250", 250}, {"", 250}, {"99999", 9999}, {"100", 100}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    view.intervalText = c.typed;
    controller.OnRapidFireItem(RapidFireMode::kMouseHold);
    EXPECT_EQ(desktop.timers.PeriodOf(kRapidFireTimer), c.period);
    controller.OnRapidFireItem(RapidFireMode::kMouseHold);
  }
}

}  // namespace
}  // namespace tapwright
