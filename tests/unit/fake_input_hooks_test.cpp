#include "support/fake_input_hooks.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "platform/virtual_keys.h"
#include "player/input_module.h"
#include "support/fake_desktop.h"

namespace tapwright {
namespace {

using vk::kAlt;
using vk::kShift;

// Leaves the record's type at its default, which these tests rely on to mean a keyboard event.
InputRecord KeyRecord(std::uint16_t vk, bool up) {
  InputRecord record;
  record.vk = vk;
  record.flags = up ? kKeyEventKeyUp : 0;
  return record;
}

// One record may carry several flags at once, and the hook then gets a separate event for each
// action.
InputRecord MouseRecord(std::uint32_t flags, std::int32_t dx = 0, std::int32_t dy = 0) {
  InputRecord record;
  record.type = InputType::kMouse;
  record.dx = dx;
  record.dy = dy;
  record.flags = flags;
  return record;
}

class FakeInputHooksTest : public ::testing::Test {
 protected:
  // The recorders store the event before they return the verdict, so swallowed events show up in
  // keys_ and mice_ too. The verdicts are captured by value because the handlers outlive this
  // call; the vectors are reached through the fixture.
  void InstallRecorders(HookVerdict keyVerdict = HookVerdict::kPass,
                        HookVerdict mouseVerdict = HookVerdict::kPass) {
    ASSERT_TRUE(desktop_.platform().hooks.InstallKeyboardHook([this, keyVerdict](const KeyHookEvent& event) {
      keys_.push_back(event);
      return keyVerdict;
    }));
    ASSERT_TRUE(desktop_.platform().hooks.InstallMouseHook([this, mouseVerdict](const MouseHookEvent& event) {
      mice_.push_back(event);
      return mouseVerdict;
    }));
  }

  testing::FakeDesktop desktop_;
  std::vector<KeyHookEvent> keys_;
  std::vector<MouseHookEvent> mice_;
};

TEST_F(FakeInputHooksTest, TheHookSeesTheProgramsKeysTaggedAndTheUsersUntagged) {
  InstallRecorders();
  const InputRecord press[] = {KeyRecord(kShift, false)};
  desktop_.SendInput(press);
  EXPECT_TRUE(desktop_.IsKeyDownNow(kShift));
  EXPECT_EQ(desktop_.UserKey('A', true), HookVerdict::kPass);
  EXPECT_TRUE(desktop_.IsKeyDownNow('A'));
  // The program pressed Shift and the user releases it. Separate tables for the two sources would
  // leave it down.
  desktop_.UserKey(kShift, false);
  EXPECT_FALSE(desktop_.IsKeyDownNow(kShift)) << "one table for both";

  ASSERT_EQ(keys_.size(), 3u);
  EXPECT_TRUE(keys_[0].injected);
  EXPECT_TRUE(IsOwnInput(keys_[0].extraInfo));
  EXPECT_FALSE(keys_[0].keyUp);
  EXPECT_EQ(keys_[1].vk, 'A');
  // UserKey is given just a key code, so the fake has to fill in the scan code from its own
  // mapping.
  EXPECT_EQ(keys_[1].scan, desktop_.MapVirtualKeyToScan('A'));
  EXPECT_FALSE(keys_[1].injected);
  // Zero extra info together with a clear injected flag is what sets a person's key apart from the
  // program's.
  EXPECT_EQ(keys_[1].extraInfo, 0u);
  EXPECT_TRUE(keys_[2].keyUp);
}

TEST_F(FakeInputHooksTest, ASwallowedKeyNeverReachesTheKeyState) {
  InstallRecorders(HookVerdict::kSwallow);
  EXPECT_EQ(desktop_.UserKey('B', true), HookVerdict::kSwallow);
  const InputRecord press[] = {KeyRecord('C', false)};
  // The return value counts the records accepted, so a sender can't learn from it that a hook
  // swallowed the key.
  EXPECT_EQ(desktop_.SendInput(press), 1u) << "the system took it; the hook took it away";
  EXPECT_FALSE(desktop_.IsKeyDownNow('B'));
  EXPECT_FALSE(desktop_.IsKeyDownNow('C'));
  EXPECT_EQ(desktop_.sent.size(), 1u) << "the log holds what the program sent";
  EXPECT_EQ(keys_.size(), 2u);
}

TEST_F(FakeInputHooksTest, AltDownFollowsTheAltKey) {
  InstallRecorders();
  desktop_.UserKey(kAlt, true);
  desktop_.UserKey('F', true);
  desktop_.UserKey(kAlt, false);
  desktop_.UserKey('F', false);
  std::vector<bool> altDown;
  for (const KeyHookEvent& event : keys_) altDown.push_back(event.altDown);
  // The flag shows Alt as it stands once the event has taken place: true on Alt's own press, false
  // on its own release. F goes down while Alt is held and comes up after it, hence true and then
  // false.
  EXPECT_EQ(altDown, (std::vector<bool>{true, true, false, false}));
}

TEST_F(FakeInputHooksTest, EveryEventCarriesTheCounterOfItsMoment) {
  InstallRecorders();
  desktop_.SetNow(250);
  desktop_.counterExtra = 3;
  desktop_.UserKey('T', true);
  desktop_.SetNow(260);
  const InputRecord own[] = {KeyRecord('T', true), MouseRecord(kMouseEventLeftDown)};
  desktop_.SendInput(own);
  desktop_.SetNow(275);
  desktop_.UserMouseMove(1, 2);
  desktop_.UserWheel(120);
  ASSERT_EQ(keys_.size(), 2u);
  ASSERT_EQ(mice_.size(), 3u);
  const std::int64_t ticksPerMs = desktop_.CounterFrequency() / 1000;
  EXPECT_EQ(keys_[0].timestamp, 250 * ticksPerMs + 3);
  EXPECT_EQ(keys_[1].timestamp, 260 * ticksPerMs + 3);
  EXPECT_EQ(mice_[0].timestamp, 260 * ticksPerMs + 3);
  EXPECT_EQ(mice_[1].timestamp, 275 * ticksPerMs + 3);
  EXPECT_EQ(mice_[2].timestamp, 275 * ticksPerMs + 3);
  EXPECT_FALSE(keys_[0].repeat) << "the hooks cannot tell a repeat";
}

TEST_F(FakeInputHooksTest, TheHookSeesEachMouseEventOfARecordInTheSystemsOrder) {
  InstallRecorders();
  desktop_.SetCursorPosition(10, 10);
  const InputRecord records[] = {
      MouseRecord(kMouseEventMove | kMouseEventAbsolute | kMouseEventLeftDown, 100, 200),
      MouseRecord(kMouseEventLeftUp | kMouseEventRightDown)};
  desktop_.SendInput(records);
  desktop_.SendWheel(-120);
  desktop_.UserMouseMove(5, 6);
  desktop_.UserWheel(240);

  const std::vector<MouseHookAction> actions = {MouseHookAction::kMove,   MouseHookAction::kLeftDown,
                                                MouseHookAction::kLeftUp, MouseHookAction::kRightDown,
                                                MouseHookAction::kWheel,  MouseHookAction::kMove,
                                                MouseHookAction::kWheel};
  ASSERT_EQ(mice_.size(), actions.size());
  for (std::size_t i = 0; i < actions.size(); ++i) {
    EXPECT_EQ(mice_[i].action, actions[i]) << i;
    const bool programs = i < 5;
    EXPECT_EQ(mice_[i].injected, programs) << i;
    EXPECT_EQ(IsOwnInput(mice_[i].extraInfo), programs) << i;
  }
  EXPECT_EQ(mice_[0].point, (ScreenPoint{100, 200}));
  EXPECT_EQ(mice_[1].point, (ScreenPoint{100, 200})) << "a button goes down where the move took the cursor";
  EXPECT_EQ(mice_[4].wheelDelta, -120);
  EXPECT_EQ(mice_[6].wheelDelta, 240);
  EXPECT_EQ(desktop_.cursor, (ScreenPoint{5, 6}));
  EXPECT_FALSE(desktop_.IsKeyDownNow(vk::kLeftButton));
  EXPECT_TRUE(desktop_.IsKeyDownNow(vk::kRightButton));
}

TEST_F(FakeInputHooksTest, SwallowedMouseEventsMoveNothingAndPressNothing) {
  InstallRecorders(HookVerdict::kPass, HookVerdict::kSwallow);
  desktop_.SetCursorPosition(10, 10);
  const InputRecord records[] = {MouseRecord(kMouseEventMove | kMouseEventMiddleDown, 5, 5)};
  desktop_.SendInput(records);
  EXPECT_EQ(desktop_.UserMouseButton(vk::kLeftButton, true), HookVerdict::kSwallow);
  desktop_.UserMouseMove(300, 300);
  EXPECT_EQ(desktop_.cursor, (ScreenPoint{10, 10}));
  EXPECT_FALSE(desktop_.IsKeyDownNow(vk::kLeftButton));
  EXPECT_FALSE(desktop_.IsKeyDownNow(vk::kMiddleButton));
  EXPECT_EQ(mice_.size(), 4u);
}

TEST_F(FakeInputHooksTest, ARemovedHookSeesNothingAndInputGoesThrough) {
  InstallRecorders(HookVerdict::kSwallow, HookVerdict::kSwallow);
  desktop_.platform().hooks.RemoveKeyboardHook();
  desktop_.platform().hooks.RemoveMouseHook();
  desktop_.platform().hooks.RemoveMouseHook();
  EXPECT_EQ(desktop_.UserKey('D', true), HookVerdict::kPass);
  desktop_.UserMouseButton(vk::kRightButton, true);
  const InputRecord records[] = {KeyRecord('E', false), MouseRecord(kMouseEventMove, 3, 4)};
  desktop_.SendInput(records);
  EXPECT_TRUE(keys_.empty());
  EXPECT_TRUE(mice_.empty());
  EXPECT_TRUE(desktop_.IsKeyDownNow('D'));
  EXPECT_TRUE(desktop_.IsKeyDownNow('E'));
  EXPECT_TRUE(desktop_.IsKeyDownNow(vk::kRightButton));
  EXPECT_EQ(desktop_.cursor, (ScreenPoint{3, 4}));
}

TEST_F(FakeInputHooksTest, InstallingAgainReplacesTheHandlerAndAThrowingOneLetsTheEventPass) {
  InstallRecorders(HookVerdict::kSwallow);
  // The first handler would swallow and record. G goes down and keys_ stays empty, so the new
  // handler has fully taken its place, and its exception counts as kPass instead of escaping to
  // the caller.
  ASSERT_TRUE(desktop_.platform().hooks.InstallKeyboardHook(
      [](const KeyHookEvent&) -> HookVerdict { throw std::runtime_error("handler failed"); }));
  EXPECT_EQ(desktop_.UserKey('G', true), HookVerdict::kPass);
  EXPECT_TRUE(desktop_.IsKeyDownNow('G'));
  EXPECT_TRUE(keys_.empty());
}

TEST_F(FakeInputHooksTest, ARefusedHookIsNotInstalled) {
  // Must be set before the install call it is meant to refuse. The handler below would swallow, so
  // a pass for H proves that it was not kept.
  desktop_.hooks.refuseInstall = true;
  EXPECT_FALSE(desktop_.platform().hooks.InstallKeyboardHook(
      [](const KeyHookEvent&) { return HookVerdict::kSwallow; }));
  EXPECT_FALSE(desktop_.hooks.KeyboardInstalled());
  EXPECT_EQ(desktop_.UserKey('H', true), HookVerdict::kPass);
}

TEST_F(FakeInputHooksTest, EverythingTheInputModuleSendsIsTaggedAsTheProgramsOwn) {
  InstallRecorders();
  {
    InputModule input(desktop_);
    ASSERT_TRUE(input.PressKeys(17, kShift, 'S'));
    input.QueueKeyEvent(kShift, 0);
    input.QueueMouseEvent(7, 8, kMouseEventLeftDown, true);
    input.SendKeyQueue();
    input.SendMouseQueue();
  }  // lets go of Shift and the left button
  EXPECT_EQ(keys_.size(), 8u);
  EXPECT_EQ(mice_.size(), 4u);
  for (const KeyHookEvent& event : keys_) EXPECT_TRUE(IsOwnInput(event.extraInfo)) << event.vk;
  for (const MouseHookEvent& event : mice_) EXPECT_TRUE(IsOwnInput(event.extraInfo));
  EXPECT_FALSE(desktop_.IsKeyDownNow(kShift));
  EXPECT_FALSE(desktop_.IsKeyDownNow(vk::kLeftButton));
}

}  // namespace
}  // namespace tapwright
