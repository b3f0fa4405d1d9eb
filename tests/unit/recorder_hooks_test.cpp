// The recorder's hooks, how their lines and the poll's reach the editor, and the hooks the system drops or
// refuses.
#include <gtest/gtest.h>

#include <vector>

#include "recorder_fixture.h"

namespace tapwright {
namespace {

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
  EXPECT_FALSE(desktop.keyDown[kLeftAlt]);
  desktop.UserMouseMove(2, 2);
  Tick();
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
    const int keyboardInstalls = desktop.hooks.keyboardInstalls;
    const int mouseInstalls = desktop.hooks.mouseInstalls;
    if (c.keyboard) {
      desktop.hooks.DropKeyboardHookSilently();
      // Seen by nobody: the key reaches the programs and the system's key state.
      EXPECT_EQ(desktop.UserKey(kF12, true), HookVerdict::kPass) << c.name;
      desktop.UserKey(kF12, false);
      desktop.UserKey('D', true);
    } else {
      desktop.hooks.DropMouseHookSilently();
      desktop.UserMouseMove(5, 5);
    }
    Tick();
    EXPECT_EQ(desktop.hooks.keyboardInstalls, keyboardInstalls + (c.keyboard ? 1 : 0)) << c.name;
    EXPECT_EQ(desktop.hooks.mouseInstalls, mouseInstalls + (c.keyboard ? 0 : 1)) << c.name;
    EXPECT_EQ(desktop.UserKey(kF12, true), HookVerdict::kSwallow) << c.name;
    EXPECT_EQ(desktop.UserKey(kF12, false), HookVerdict::kPass) << c.name;
    desktop.UserMouseMove(6, 6);
    desktop.UserKey('D', false);
    desktop.UserKey('E', true);
    Tick();
    desktop.UserKey('E', false);
    recorder.End();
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
  desktop.UserMouseMove(7, 7);
  Tick();
  EXPECT_EQ(desktop.hooks.mouseInstalls, mouseInstalls + 1);
  desktop.UserMouseMove(8, 8);
  Tick();
  EXPECT_EQ(Recorded(), Lines{"MousePos(8,8)"});
}

TEST_F(RecorderTest, TheProgramsOwnInputCountsAsSeenByTheHooks) {
  Start({.moves = true});
  const int keyboardInstalls = desktop.hooks.keyboardInstalls;
  const int mouseInstalls = desktop.hooks.mouseInstalls;
  const InputRecord own[] = {{.type = InputType::kKeyboard, .vk = 'O'},
                             {.type = InputType::kMouse, .dx = 9, .dy = 9, .flags = kMouseEventMove},
                             {.type = InputType::kMouse, .flags = kMouseEventRightDown}};
  desktop.SendInput(own);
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

TEST(RecorderRapidFireTest, RapidFireStepsShareTheTick) {
  struct Case {
    const char* name;
    bool stopCheckEnds;
    bool modeOn;
    bool keyMode;
    bool captureEnds;
    std::vector<std::uint16_t> captured;
    Lines lines;
  };
  const Case cases[] = {
      {"no rapid fire: the poll takes no key", false, false, false, false, {}, {"W Notepad,無題 - メモ帳"}},
      {"the stop check ends the tick", true, true, true, false, {}, {}},
      {"a mode on writes no key line", false, true, false, false, {}, {"W Notepad,無題 - メモ帳"}},
      {"the key mode captures the key", false, true, true, false, {'G'}, {"W Notepad,無題 - メモ帳"}},
      {"a capture that ends the tick", false, true, true, true, {'G'}, {}},
  };
  for (const Case& c : cases) {
    testing::FakeDesktop desktop;
    CollectingSink sink;
    const WindowHandle notepad = desktop.windows.Add({.className = "Notepad", .text = "無題 - メモ帳"});
    desktop.windows.foreground = notepad;
    InputChain chain(desktop.hooks, desktop, desktop);
    Recorder recorder(desktop.platform(), chain, sink, [] { return WindowHandle{0}; });
    recorder.SetOptions({.activeWindow = true});
    std::vector<std::uint16_t> captured;
    RapidFireSteps steps{.modeOn = c.modeOn,
                         .keyMode = c.keyMode,
                         .beforePoll = [&] { return c.stopCheckEnds; },
                         .keyCapture =
                             [&](std::uint16_t key) {
                               captured.push_back(key);
                               return c.captureEnds;
                             }};
    desktop.UserKey('G', true);
    recorder.OnPollTick(steps);
    EXPECT_EQ(captured, c.captured) << c.name;
    EXPECT_EQ(sink.Lines(), c.lines) << c.name;
  }
}

TEST_F(RecorderTest, KeysDownAsTheUserHoldsThemAndTheirLineTexts) {
  EXPECT_EQ(recorder.KeyLineTextOf('A'), "A");
  EXPECT_EQ(recorder.KeyLineTextOf(kLeftShift), "LShift Down");
  EXPECT_EQ(recorder.KeyLineTextOf(7), "");
  // Without a recording the system's state counts, the program's own keys too.
  const InputRecord ownN[] = {{.type = InputType::kKeyboard, .vk = 'N'}};
  desktop.SendInput(ownN);
  EXPECT_TRUE(recorder.IsKeyDown('N'));
  Start();
  const InputRecord ownM[] = {{.type = InputType::kKeyboard, .vk = 'M'}};
  desktop.SendInput(ownM);
  EXPECT_TRUE(desktop.keyDown['M']);
  EXPECT_FALSE(recorder.IsKeyDown('M'));
  desktop.UserKey(kRightAlt, true);
  EXPECT_TRUE(recorder.IsKeyDown(kRightAlt));
  EXPECT_TRUE(recorder.IsKeyDown(18));
  EXPECT_FALSE(recorder.IsKeyDown(16));
  desktop.UserKey(kRightAlt, false);
  // Pressed since the last tick: down for this one.
  EXPECT_TRUE(recorder.IsKeyDown(kRightAlt));
  Tick();
  EXPECT_FALSE(recorder.IsKeyDown(kRightAlt));
  EXPECT_FALSE(recorder.IsKeyDown(18));
}

TEST_F(RecorderTest, KeysHeldBeforeTheRecordingStartsAreDown) {
  desktop.UserKey('H', true);
  desktop.UserMouseButton(kLeftButton, true);
  desktop.UserMouseMove(12, 34);
  Start({.clicks = true, .clientCoordinates = true});
  EXPECT_EQ(recorder.KeyLineTextOf(kLeftButton), "LMouCl Down (-96,-96)");
  // The button held gives its Down line at the start; the letter's press, and with it its line, came before.
  desktop.UserKey('H', true);
  Tick();
  desktop.UserKey('H', false);
  desktop.UserMouseButton(kLeftButton, false);
  Tick();
  EXPECT_EQ(Recorded(), (Lines{"LMouCl Down (-96,-96)", "LMouCl Up (-96,-96)"}));
}

// A rapid-fire mode's poll: the hooks only tell the user's keys from the program's own.
TEST_F(RecorderTest, WatchingKeysFeedsTheKeyStateButMakesNoLinesAndTakesNoKeys) {
  recorder.SetOptions({.clicks = true, .moves = true});
  recorder.WatchKeys({.moveKey = kLeftAlt, .clickKey = kF12});
  EXPECT_TRUE(recorder.WatchingKeys());
  EXPECT_FALSE(recorder.Recording());
  EXPECT_TRUE(desktop.hooks.KeyboardInstalled());
  EXPECT_TRUE(desktop.hooks.MouseInstalled());
  EXPECT_EQ(desktop.UserKey(kLeftAlt, true), HookVerdict::kPass);
  EXPECT_EQ(desktop.UserKey(kF12, true), HookVerdict::kPass);
  EXPECT_EQ(desktop.UserMouseMove(5, 6), HookVerdict::kPass);
  EXPECT_EQ(desktop.UserWheel(120), HookVerdict::kPass);
  desktop.UserKey(kF12, false);
  desktop.UserKey(kLeftAlt, false);
  // The program's own key, caught between its press and its release.
  const InputRecord ownDown[] = {{.type = InputType::kKeyboard, .vk = 'M'}};
  desktop.SendInput(ownDown);
  ASSERT_TRUE(desktop.keyDown['M']);
  EXPECT_FALSE(recorder.IsKeyDown('M'));
  // A tap between two ticks counts until the next one.
  Tap('Q');
  EXPECT_TRUE(recorder.IsKeyDown('Q'));
  Tick({.modeOn = true});
  EXPECT_FALSE(recorder.IsKeyDown('Q'));
  EXPECT_TRUE(sink.texts.empty());
  // ForgetPresses does what the tick does to a tap.
  Tap('R');
  recorder.ForgetPresses();
  EXPECT_FALSE(recorder.IsKeyDown('R'));

  recorder.StopWatchingKeys();
  EXPECT_FALSE(recorder.WatchingKeys());
  EXPECT_FALSE(desktop.hooks.KeyboardInstalled());
  EXPECT_FALSE(desktop.hooks.MouseInstalled());
  // Without the hooks the system's state counts, whoever pressed the key.
  EXPECT_TRUE(recorder.IsKeyDown('M'));
}

TEST_F(RecorderTest, TheKeysGivenToTheWatchAreLeftOutOfThePoll) {
  struct Case {
    const char* name;
    std::uint16_t key;
    std::uint16_t lastKey;
  };
  const Case cases[] = {{"the record key", kF11, 0},
                        {"the move key", 'Q', 0},
                        {"the click key", 'W', 0},
                        {"another key", 'E', 'E'}};
  recorder.WatchKeys({.ignoredKey = kF11, .moveKey = 'Q', .clickKey = 'W'});
  for (const Case& c : cases) {
    std::vector<std::uint16_t> captured;
    desktop.UserKey(c.key, true);
    Tick({.modeOn = true, .keyMode = true, .keyCapture = [&](std::uint16_t lastKey) {
            captured.push_back(lastKey);
            return false;
          }});
    desktop.UserKey(c.key, false);
    Tick();
    EXPECT_EQ(captured, std::vector<std::uint16_t>{c.lastKey}) << c.name;
  }
}

TEST_F(RecorderTest, ARecordingTakesTheHooksOverFromAWatchAndIsNotWatchedItself) {
  recorder.WatchKeys({});
  Start({}, {.moveKey = kLeftAlt});
  EXPECT_FALSE(recorder.WatchingKeys());
  EXPECT_TRUE(desktop.hooks.KeyboardInstalled());
  // The recording's own hook again: it takes the move key away.
  EXPECT_EQ(desktop.UserKey(kLeftAlt, true), HookVerdict::kSwallow);
  desktop.UserKey(kLeftAlt, false);
  recorder.WatchKeys({});
  EXPECT_FALSE(recorder.WatchingKeys());
  recorder.End();
  EXPECT_FALSE(desktop.hooks.KeyboardInstalled());
  EXPECT_FALSE(desktop.hooks.MouseInstalled());
}

TEST_F(RecorderTest, AHookDroppedDuringAWatchIsPutBackAfterTwoSilentTicks) {
  recorder.WatchKeys({});
  Tick({.modeOn = true});
  const int keyboardInstalls = desktop.hooks.keyboardInstalls;
  desktop.hooks.DropKeyboardHookSilently();
  desktop.UserKey('D', true);
  Tick({.modeOn = true});
  // The hook's calls may only be late.
  EXPECT_EQ(desktop.hooks.keyboardInstalls, keyboardInstalls);
  Tick({.modeOn = true});
  EXPECT_EQ(desktop.hooks.keyboardInstalls, keyboardInstalls + 1);
  // Back from what the system says: D is down, and the program's own keys are left out again.
  EXPECT_TRUE(recorder.IsKeyDown('D'));
  const InputRecord ownDown[] = {{.type = InputType::kKeyboard, .vk = 'M'}};
  desktop.SendInput(ownDown);
  EXPECT_FALSE(recorder.IsKeyDown('M'));
}

TEST_F(RecorderTest, AWatchKeepsAHookWhoseCallsComeAfterTheTick) {
  recorder.WatchKeys({});
  Tick({.modeOn = true});
  const int keyboardInstalls = desktop.hooks.keyboardInstalls;
  // The system has the key down before the hook is called: the tick comes in between.
  desktop.keyDown['D'] = true;
  Tick({.modeOn = true});
  desktop.keyDown['D'] = false;
  desktop.UserKey('D', true);
  EXPECT_TRUE(recorder.IsKeyDown('D'));
  Tick({.modeOn = true});
  EXPECT_EQ(desktop.hooks.keyboardInstalls, keyboardInstalls);
  EXPECT_TRUE(recorder.IsKeyDown('D'));
  desktop.UserKey('D', false);
  Tick({.modeOn = true});
  EXPECT_FALSE(recorder.IsKeyDown('D'));
}

}  // namespace
}  // namespace tapwright
