// The recorder's hooks, how their lines and the poll's reach the editor, and the hooks the system drops or
// refuses.
#include <gtest/gtest.h>

#include <vector>

#include "recorder_fixture.h"

namespace tapwright {
namespace {

// The hooks are checked one by one, since either could be missing after Start or left behind by
// End without the other.
TEST_F(RecorderTest, StartInstallsBothHooksAndEndRemovesThem) {
  Start();
  EXPECT_TRUE(recorder.Recording());
  EXPECT_TRUE(desktop.hooks.MouseInstalled());
  EXPECT_TRUE(desktop.hooks.KeyboardInstalled());
  recorder.End();
  EXPECT_FALSE(recorder.Recording());
  EXPECT_FALSE(desktop.hooks.MouseInstalled());
  EXPECT_FALSE(desktop.hooks.KeyboardInstalled());
}

// A move to the point where the cursor already is still gives its line: the hook's lines are not
// merged. Negative coordinates are ordinary on a desktop with a monitor left of or above the main
// one.
TEST_F(RecorderTest, AMovementLineGivesThePointTheCursorMovesTo) {
  Start({.moves = true});
  desktop.UserMouseMove(10, 20);
  desktop.UserMouseMove(30, -40);
  desktop.UserMouseMove(30, -40);
  Tick();
  EXPECT_EQ(Recorded(), (Lines{"MousePos(10,20)", "MousePos(30,-40)", "MousePos(30,-40)"}));
}

TEST_F(RecorderTest, MovementIsRecordedWhileTheMoveKeyIsHeldAndTheKeyIsNot) {
  Start({}, {.moveKey = kLeftAlt});
  desktop.UserMouseMove(1, 1);
  EXPECT_EQ(desktop.UserKey(kLeftAlt, true), HookVerdict::kSwallow);
  // The swallowed press never reaches the system's key state, so programs do not see Alt go down,
  // and the mark in the recorder is the only trace of it.
  EXPECT_FALSE(desktop.keyDown[kLeftAlt]);
  desktop.UserMouseMove(2, 2);
  Tick();
  // The mark outlasts the tick: movement goes on being recorded until the release, which is why
  // (3,3) has a line and (4,4) has none.
  desktop.UserMouseMove(3, 3);
  EXPECT_EQ(desktop.UserKey(kLeftAlt, false), HookVerdict::kPass);
  desktop.UserMouseMove(4, 4);
  Ticks(2);
  EXPECT_EQ(Recorded(), (Lines{"MousePos(2,2)", "MousePos(3,3)"}));
}

// Wine gives an Alt press as a system key-down without Alt down.
TEST_F(RecorderTest, AnAltMoveKeyAsWineGivesItRecordsMovementWhileHeld) {
  Start({}, {.moveKey = kLeftAlt});
  EXPECT_EQ(desktop.hooks.RunKeyboard({.vk = kLeftAlt, .systemKey = true}), HookVerdict::kSwallow);
  desktop.UserMouseMove(2, 2);
  EXPECT_EQ(desktop.hooks.RunKeyboard({.vk = kLeftAlt, .keyUp = true, .systemKey = true}),
            HookVerdict::kPass);
  desktop.UserMouseMove(3, 3);
  Tick();
  EXPECT_EQ(Recorded(), Lines{"MousePos(2,2)"});
}

TEST_F(RecorderTest, WheelTurnsAreRecordedWithClicks) {
  Start({.clicks = true});
  desktop.UserWheel(120);
  desktop.UserWheel(-120);
  Tick();
  // Options changed in the middle of a recording count from the next event on. The two lines
  // before were already sent by the tick, so the change cannot touch them.
  recorder.SetOptions({});
  desktop.UserWheel(120);
  Tick();
  EXPECT_EQ(Recorded(), (Lines{"Wheel 120", "Wheel -120"}));
}

TEST_F(RecorderTest, EveryTickSendsItsLinesInOneTextInTheOrderOfEvents) {
  Start({.moves = true});
  desktop.UserMouseMove(1, 1);
  desktop.UserKey('A', true);
  desktop.UserMouseMove(2, 2);
  Tick();
  EXPECT_EQ(sink.texts, std::vector<std::string>{"\r\nMousePos(1,1)\r\nA\r\nMousePos(2,2)"});
  // Nothing new: the editor is not touched.
  Tick();
  EXPECT_EQ(sink.texts.size(), 1u);
  desktop.UserMouseMove(3, 3);
  EXPECT_EQ(sink.texts.size(), 1u);
  recorder.End();
  EXPECT_EQ(sink.texts,
            (std::vector<std::string>{"\r\nMousePos(1,1)\r\nA\r\nMousePos(2,2)", "\r\nMousePos(3,3)"}));
}

// The recorder is not told of a lost hook. It finds out at a tick, when the system's state shows a
// change that the hook did not report.
TEST_F(RecorderTest, AHookTheSystemDroppedIsPutBackAtTheNextTick) {
  struct Case {
    const char* name;
    bool keyboard;
  };
  const Case cases[] = {{"keyboard", true}, {"mouse", false}};
  for (const Case& c : cases) {
    sink.texts.clear();
    Start({.moves = true}, {.clickKey = kF12});
    Tick();
    // Counted after Start, so that the checks below see just the reinstallation, and see that the
    // hook still working is not installed a second time.
    const int keyboardInstalls = desktop.hooks.keyboardInstalls;
    const int mouseInstalls = desktop.hooks.mouseInstalls;
    if (c.keyboard) {
      desktop.hooks.DropKeyboardHookSilently();
      // Seen by nobody: the key reaches the programs and the system's key state.
      EXPECT_EQ(desktop.UserKey(kF12, true), HookVerdict::kPass) << c.name;
      desktop.UserKey(kF12, false);
      // D stays down through the tick and so gives the lost hook away. The F12 tap before it is
      // over by then and leaves nothing to compare.
      desktop.UserKey('D', true);
    } else {
      desktop.hooks.DropMouseHookSilently();
      // The pointer now stands at (5,5) without a report from the hook, which betrays the loss.
      // The move itself has no line, as only the hook writes movement lines.
      desktop.UserMouseMove(5, 5);
    }
    Tick();
    EXPECT_EQ(desktop.hooks.keyboardInstalls, keyboardInstalls + (c.keyboard ? 1 : 0)) << c.name;
    EXPECT_EQ(desktop.hooks.mouseInstalls, mouseInstalls + (c.keyboard ? 0 : 1)) << c.name;
    // Swallowing the click key again proves that the keyboard hook is working, not merely counted
    // as installed.
    EXPECT_EQ(desktop.UserKey(kF12, true), HookVerdict::kSwallow) << c.name;
    EXPECT_EQ(desktop.UserKey(kF12, false), HookVerdict::kPass) << c.name;
    desktop.UserMouseMove(6, 6);
    desktop.UserKey('D', false);
    desktop.UserKey('E', true);
    Tick();
    desktop.UserKey('E', false);
    recorder.End();
    // D has a line although no hook saw it, because the poll found it down in the system's state
    // at the tick that put the hook back.
    const Lines lines = c.keyboard ? Lines{"D", "MousePos(6,6)", "E"} : Lines{"MousePos(6,6)", "E"};
    EXPECT_EQ(Recorded(), lines) << c.name;
  }
}

TEST_F(RecorderTest, AQuietDesktopLeavesTheHooksAsTheyAre) {
  Start({.moves = true});
  const int mouseInstalls = desktop.hooks.mouseInstalls;
  desktop.hooks.DropMouseHookSilently();
  // Nothing changed that the hook would have seen: it cannot be told from a hook that works.
  Ticks(3);
  EXPECT_EQ(desktop.hooks.mouseInstalls, mouseInstalls);
  // This move reveals the loss but is lost itself; recording resumes with the next one, (8,8).
  desktop.UserMouseMove(7, 7);
  Tick();
  EXPECT_EQ(desktop.hooks.mouseInstalls, mouseInstalls + 1);
  desktop.UserMouseMove(8, 8);
  Tick();
  EXPECT_EQ(Recorded(), Lines{"MousePos(8,8)"});
}

// SendInput changes the system's key state and pointer just as a user does. If the hooks' reports
// of the program's own input were thrown away unnoted, each such change would look like a dropped
// hook and cause a reinstallation.
TEST_F(RecorderTest, TheProgramsOwnInputCountsAsSeenByTheHooks) {
  Start({.moves = true});
  const int keyboardInstalls = desktop.hooks.keyboardInstalls;
  const int mouseInstalls = desktop.hooks.mouseInstalls;
  const InputRecord own[] = {{.type = InputType::kKeyboard, .vk = 'O'},
                             {.type = InputType::kMouse, .dx = 9, .dy = 9, .flags = kMouseEventMove},
                             {.type = InputType::kMouse, .flags = kMouseEventRightDown}};
  desktop.SendInput(own);
  // Makes sure that the input arrived. Otherwise the checks below would hold because nothing had
  // happened.
  ASSERT_TRUE(desktop.keyDown['O']);
  ASSERT_TRUE(desktop.keyDown[kRightButton]);
  Ticks(2);
  EXPECT_EQ(desktop.hooks.keyboardInstalls, keyboardInstalls);
  EXPECT_EQ(desktop.hooks.mouseInstalls, mouseInstalls);
  EXPECT_TRUE(sink.texts.empty());
}

TEST_F(RecorderTest, ARefusedHookLeavesTheRecordingRunningWithoutItAndIsAskedForAgainAtEachTick) {
  desktop.hooks.refuseInstall = true;
  Start({.clicks = true, .moves = true}, {.clickKey = kF12});
  EXPECT_TRUE(recorder.Recording());
  EXPECT_FALSE(desktop.hooks.MouseInstalled());
  EXPECT_FALSE(desktop.hooks.KeyboardInstalled());
  desktop.UserMouseMove(4, 4);
  EXPECT_EQ(desktop.UserKey(kF12, true), HookVerdict::kPass);
  desktop.UserKey(kF12, false);
  Tap('R');
  Tick();
  // Without the hooks nothing is seen.
  EXPECT_TRUE(sink.texts.empty());
  desktop.hooks.refuseInstall = false;
  Tick();
  EXPECT_TRUE(desktop.hooks.MouseInstalled());
  EXPECT_TRUE(desktop.hooks.KeyboardInstalled());
  Tap('S');
  desktop.UserMouseButton(kLeftButton, true);
  desktop.UserMouseButton(kLeftButton, false);
  Tick();
  recorder.End();
  EXPECT_FALSE(recorder.Recording());
  EXPECT_EQ(Recorded(), (Lines{"S", "LMouse Down (4,4)", "LMouse Up (4,4)"}));
}

TEST_F(RecorderTest, KeysHeldBeforeTheRecordingStartsAreDown) {
  desktop.UserKey('H', true);
  desktop.UserMouseButton(kLeftButton, true);
  desktop.UserMouseMove(12, 34);
  Start({.clicks = true, .clientCoordinates = true});
  // The button held gives its Down line at the start; the letter's press, and with it its line, came before.
  desktop.UserKey('H', true);
  Tick();
  desktop.UserKey('H', false);
  desktop.UserMouseButton(kLeftButton, false);
  Tick();
  EXPECT_EQ(Recorded(), (Lines{"LMouCl Down (-96,-96)", "LMouCl Up (-96,-96)"}));
}

}  // namespace
}  // namespace tapwright
