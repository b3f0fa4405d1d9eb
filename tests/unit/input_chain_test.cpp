// The one owner of the low-level hooks: the order of its stages, what swallowing and throwing do, when it
// holds the hooks, and how it puts back the hooks the system drops.
#include "input/input_chain.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/virtual_keys.h"
#include "support/fake_desktop.h"

namespace tapwright {
namespace {

constexpr InputStage kStages[] = {InputStage::kPlaybackKeys, InputStage::kCaptureTool, InputStage::kRecording,
                                  InputStage::kRapidFire};

class InputChainTest : public ::testing::Test {
 protected:
  // A stage that notes every event it is given, by its index, and answers as told.
  InputHandler Noting(int index, HookVerdict verdict = HookVerdict::kPass) {
    return {.onKey =
                [this, index, verdict](const KeyHookEvent& event) {
                  seenKeys.push_back({index, event});
                  return verdict;
                },
            .onMouse =
                [this, index, verdict](const MouseHookEvent& event) {
                  seenMouse.push_back({index, event});
                  return verdict;
                }};
  }
  std::vector<int> KeyStages() const {
    std::vector<int> stages;
    for (const auto& [stage, event] : seenKeys) stages.push_back(stage);
    return stages;
  }
  std::vector<int> MouseStages() const {
    std::vector<int> stages;
    for (const auto& [stage, event] : seenMouse) stages.push_back(stage);
    return stages;
  }

  testing::FakeDesktop desktop;
  InputChain chain{desktop.hooks, desktop, desktop};
  std::vector<std::pair<int, KeyHookEvent>> seenKeys;
  std::vector<std::pair<int, MouseHookEvent>> seenMouse;
};

TEST_F(InputChainTest, StagesSeeAnEventInTheirOrderUntilOneSwallowsIt) {
  struct Case {
    const char* name;
    // The stage that swallows; none: every stage lets the event pass.
    std::optional<int> swallower;
    std::vector<int> seen;
  };
  const Case cases[] = {
      {"all pass", std::nullopt, {0, 1, 2, 3}}, {"the playback keys take it before the recording", 0, {0}},
      {"the capture tool", 1, {0, 1}},          {"the recording", 2, {0, 1, 2}},
      {"rapid fire", 3, {0, 1, 2, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    seenKeys.clear();
    seenMouse.clear();
    // Attached from the last to the first: the order is the stages', not the attachments'.
    for (int i = kInputStageCount - 1; i >= 0; --i) {
      const HookVerdict verdict = c.swallower == i ? HookVerdict::kSwallow : HookVerdict::kPass;
      ASSERT_TRUE(chain.Attach(kStages[i], Noting(i, verdict)));
    }
    const HookVerdict expected = c.swallower ? HookVerdict::kSwallow : HookVerdict::kPass;
    EXPECT_EQ(desktop.UserKey('K', true), expected);
    EXPECT_EQ(desktop.keyDown['K'], !c.swallower) << "a swallowed key never reaches the system";
    EXPECT_EQ(desktop.UserMouseButton(vk::kLeftButton, true), expected);
    EXPECT_EQ(KeyStages(), c.seen);
    EXPECT_EQ(MouseStages(), c.seen);
    desktop.UserKey('K', false);
    desktop.UserMouseButton(vk::kLeftButton, false);
  }
}

TEST_F(InputChainTest, AHandlerThatThrowsLetsTheEventGoOnToTheNextStage) {
  struct Case {
    const char* name;
    HookVerdict after;
    HookVerdict verdict;
  };
  const Case cases[] = {{"the next passes", HookVerdict::kPass, HookVerdict::kPass},
                        {"the next swallows", HookVerdict::kSwallow, HookVerdict::kSwallow}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    seenKeys.clear();
    seenMouse.clear();
    chain.Attach(
        InputStage::kPlaybackKeys,
        {.onKey = [](const KeyHookEvent&) -> HookVerdict { throw std::runtime_error("key"); },
         .onMouse = [](const MouseHookEvent&) -> HookVerdict { throw std::runtime_error("mouse"); }});
    chain.Attach(InputStage::kRecording, Noting(2, c.after));
    EXPECT_EQ(desktop.UserKey('T', true), c.verdict);
    EXPECT_EQ(desktop.UserWheel(120), c.verdict);
    EXPECT_EQ(KeyStages(), std::vector<int>{2});
    EXPECT_EQ(MouseStages(), std::vector<int>{2});
    desktop.UserKey('T', false);
  }
}

TEST_F(InputChainTest, HoldsEachHookWhileAStageHasAUseForIt) {
  ASSERT_TRUE(chain.Attach(InputStage::kPlaybackKeys,
                           {.onKey = [](const KeyHookEvent&) { return HookVerdict::kPass; }}));
  EXPECT_TRUE(desktop.hooks.KeyboardInstalled());
  EXPECT_FALSE(desktop.hooks.MouseInstalled()) << "no stage wants the mouse";
  ASSERT_TRUE(chain.Attach(InputStage::kRecording, Noting(2)));
  EXPECT_TRUE(desktop.hooks.MouseInstalled());
  const int keyboardInstalls = desktop.hooks.keyboardInstalls;
  chain.Detach(InputStage::kPlaybackKeys);
  EXPECT_FALSE(chain.Attached(InputStage::kPlaybackKeys));
  EXPECT_TRUE(chain.Attached(InputStage::kRecording));
  EXPECT_TRUE(desktop.hooks.KeyboardInstalled());
  EXPECT_EQ(desktop.hooks.keyboardInstalls, keyboardInstalls) << "the hook stays as it is for the others";
  chain.Detach(InputStage::kRecording);
  EXPECT_FALSE(desktop.hooks.KeyboardInstalled());
  EXPECT_FALSE(desktop.hooks.MouseInstalled());
  // Taking off a stage that is not there changes nothing.
  chain.Detach(InputStage::kCaptureTool);
  {
    InputChain other(desktop.hooks, desktop, desktop);
    other.Attach(InputStage::kRapidFire, Noting(3));
    EXPECT_TRUE(desktop.hooks.KeyboardInstalled());
  }
  EXPECT_FALSE(desktop.hooks.KeyboardInstalled()) << "the chain takes its hooks with it";
  EXPECT_FALSE(desktop.hooks.MouseInstalled());
}

TEST_F(InputChainTest, TheProgramsOwnInputPassesEveryStageUnseen) {
  chain.Attach(InputStage::kRecording, Noting(2, HookVerdict::kSwallow));
  const InputRecord own[] = {{.type = InputType::kKeyboard, .vk = 'O'},
                             {.type = InputType::kMouse, .dx = 5, .dy = 5, .flags = kMouseEventMove}};
  desktop.SendInput(own);
  EXPECT_TRUE(desktop.keyDown['O']);
  EXPECT_EQ(desktop.cursor, (ScreenPoint{5, 5}));
  EXPECT_TRUE(seenKeys.empty());
  EXPECT_TRUE(seenMouse.empty());
  // Another program's synthetic input is the user's as far as this program knows.
  const InputRecord foreign[] = {{.type = InputType::kKeyboard, .vk = 'F', .extraInfo = 7}};
  desktop.SendInput(foreign);
  EXPECT_EQ(KeyStages(), std::vector<int>{2});
  EXPECT_FALSE(desktop.keyDown['F']);
}

TEST_F(InputChainTest, ARefusedHookIsAskedForAgainAtTheNextCheck) {
  desktop.hooks.refuseInstall = true;
  EXPECT_FALSE(chain.Attach(InputStage::kRecording, Noting(2)));
  EXPECT_TRUE(chain.Attached(InputStage::kRecording));
  EXPECT_FALSE(chain.KeyboardHooked());
  chain.CheckHooks(HookPatience::kFirstSilentCheck);
  EXPECT_FALSE(chain.KeyboardHooked());
  desktop.hooks.refuseInstall = false;
  chain.CheckHooks(HookPatience::kFirstSilentCheck);
  EXPECT_TRUE(chain.KeyboardHooked());
  EXPECT_TRUE(chain.MouseHooked());
  desktop.UserKey('R', true);
  EXPECT_EQ(KeyStages(), std::vector<int>{2});
}

// The system removes a hook that took too long once and says nothing: the chain finds out from a change the
// hook did not report, puts it back, and hands the stages what it missed.
TEST_F(InputChainTest, ADroppedHookIsPutBackAndItsStagesHearWhatItMissed) {
  struct Case {
    const char* name;
    HookPatience patience;
    // Checks with the change unreported before the hook is put back.
    int silentChecks;
  };
  const Case cases[] = {{"first silent check", HookPatience::kFirstSilentCheck, 1},
                        {"second silent check", HookPatience::kSecondSilentCheck, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing::FakeDesktop desktop;
    InputChain chain(desktop.hooks, desktop, desktop);
    seenKeys.clear();
    seenMouse.clear();
    desktop.UserKey('U', true);
    chain.Attach(InputStage::kRecording, Noting(2));
    chain.CheckHooks(c.patience);
    const int keyboardInstalls = desktop.hooks.keyboardInstalls;
    const int mouseInstalls = desktop.hooks.mouseInstalls;
    desktop.hooks.DropKeyboardHookSilently();
    desktop.hooks.DropMouseHookSilently();
    desktop.UserKey('U', false);
    desktop.UserKey('D', true);
    desktop.UserMouseMove(40, 50);
    desktop.UserMouseButton(vk::kRightButton, true);
    for (int i = 1; i < c.silentChecks; ++i) {
      chain.CheckHooks(c.patience);
      EXPECT_EQ(desktop.hooks.keyboardInstalls, keyboardInstalls) << "its calls may only be late";
    }
    desktop.SetNow(1234);
    chain.CheckHooks(c.patience);
    EXPECT_EQ(desktop.hooks.keyboardInstalls, keyboardInstalls + 1);
    EXPECT_EQ(desktop.hooks.mouseInstalls, mouseInstalls + 1);
    ASSERT_EQ(seenKeys.size(), 2u);
    EXPECT_EQ(seenKeys[0].second.vk, 'D');
    EXPECT_FALSE(seenKeys[0].second.keyUp);
    EXPECT_EQ(seenKeys[1].second.vk, 'U');
    EXPECT_TRUE(seenKeys[1].second.keyUp);
    EXPECT_EQ(seenKeys[0].second.timestamp, desktop.CounterNow()) << "as events of the moment";
    ASSERT_EQ(seenMouse.size(), 1u);
    EXPECT_EQ(seenMouse[0].second.action, MouseHookAction::kRightDown);
    EXPECT_EQ(seenMouse[0].second.point, (ScreenPoint{40, 50}));
    EXPECT_TRUE(chain.User().IsDown('D'));
    EXPECT_FALSE(chain.User().IsDown('U'));
    // Back for good: the next events come through the hooks.
    desktop.UserKey('E', true);
    EXPECT_EQ(seenKeys.size(), 3u);
  }
}

TEST_F(InputChainTest, AQuietDesktopOrTheProgramsOwnInputLeaveTheHooksAsTheyAre) {
  chain.Attach(InputStage::kRecording, Noting(2));
  const int keyboardInstalls = desktop.hooks.keyboardInstalls;
  const int mouseInstalls = desktop.hooks.mouseInstalls;
  // The program's own input changes what the system says, and the hooks saw it.
  const InputRecord own[] = {{.type = InputType::kKeyboard, .vk = 'O'},
                             {.type = InputType::kMouse, .dx = 9, .dy = 9, .flags = kMouseEventMove}};
  desktop.SendInput(own);
  chain.CheckHooks(HookPatience::kFirstSilentCheck);
  // Nothing changed that a dropped hook would have seen: it cannot be told from a hook that works.
  desktop.hooks.DropMouseHookSilently();
  chain.CheckHooks(HookPatience::kFirstSilentCheck);
  EXPECT_EQ(desktop.hooks.keyboardInstalls, keyboardInstalls);
  EXPECT_EQ(desktop.hooks.mouseInstalls, mouseInstalls);
  desktop.UserMouseMove(7, 7);
  chain.CheckHooks(HookPatience::kFirstSilentCheck);
  EXPECT_EQ(desktop.hooks.keyboardInstalls, keyboardInstalls);
  EXPECT_EQ(desktop.hooks.mouseInstalls, mouseInstalls + 1);
}

}  // namespace
// Every stage's hooks are watched, not only the recording's: the chain's own timer runs while any stage is on
// it, and its tick puts back a hook the system dropped, waiting one check longer while rapid fire is on.
TEST_F(InputChainTest, ItsTimerWatchesTheHooksOfEveryStageWhileOneIsAttached) {
  constexpr int kTimer = 7;
  struct Case {
    const char* name;
    InputStage stage;
    int silentTicks;
  };
  const Case cases[] = {{"playback keys", InputStage::kPlaybackKeys, 1},
                        {"capture tool", InputStage::kCaptureTool, 1},
                        {"recording", InputStage::kRecording, 1},
                        {"rapid fire", InputStage::kRapidFire, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing::FakeDesktop desktop;
    InputChain chain(desktop.hooks, desktop, desktop);
    desktop.timers.SetHandler([&chain](int id) {
      if (id == kTimer) chain.OnHealthTick();
    });
    chain.TickWhileAttached(desktop.timers, kTimer, 50);
    EXPECT_FALSE(desktop.timers.IsRunning(kTimer)) << "no stage, no tick";
    chain.Attach(c.stage, Noting(0));
    EXPECT_TRUE(desktop.timers.IsRunning(kTimer));
    EXPECT_EQ(desktop.timers.PeriodOf(kTimer), 50u);
    desktop.RunFor(60);
    const int keyboardInstalls = desktop.hooks.keyboardInstalls;
    desktop.hooks.DropKeyboardHookSilently();
    desktop.UserKey('D', true);
    for (int i = 1; i < c.silentTicks; ++i) {
      desktop.RunFor(50);
      EXPECT_EQ(desktop.hooks.keyboardInstalls, keyboardInstalls) << "one check more for rapid fire";
    }
    desktop.RunFor(50);
    EXPECT_EQ(desktop.hooks.keyboardInstalls, keyboardInstalls + 1);
    EXPECT_TRUE(chain.User().IsDown('D'));
    chain.Detach(c.stage);
    EXPECT_FALSE(desktop.timers.IsRunning(kTimer)) << "the last stage gone, the tick stops";
  }
}

}  // namespace tapwright
