// The chain's table of what the user holds: the program's own input left out, presses a stage took away
// still held, repeats told apart, and the system's state where no hook feeds it.
#include "input/user_key_state.h"

#include <gtest/gtest.h>

#include "input/input_chain.h"
#include "platform/virtual_keys.h"
#include "support/fake_desktop.h"

namespace tapwright {
namespace {

using vk::kLeftButton;
using vk::kLeftShift;
using vk::kMiddleButton;
using vk::kRightButton;
using vk::kRightShift;
using vk::kShift;

class UserKeyStateTest : public ::testing::Test {
 protected:
  // A stage that keeps the events and takes away the key 'S'.
  void AttachNoting() {
    chain.Attach(InputStage::kRecording,
                 {.onKey =
                      [this](const KeyHookEvent& event) {
                        keys.push_back(event);
                        return event.vk == 'S' ? HookVerdict::kSwallow : HookVerdict::kPass;
                      },
                  .onMouse = [](const MouseHookEvent&) { return HookVerdict::kPass; }});
  }
  void SendOwn(std::uint16_t vk, bool up) {
    const InputRecord record[] = {{.type = InputType::kKeyboard, .vk = vk, .flags = up ? kKeyEventKeyUp : 0}};
    desktop.SendInput(record);
  }

  testing::FakeDesktop desktop;
  InputChain chain{desktop.hooks, desktop, desktop};
  const UserKeyState& user = chain.User();
  std::vector<KeyHookEvent> keys;
};

TEST_F(UserKeyStateTest, HoldsTheUsersKeysAndNotTheProgramsOwn) {
  AttachNoting();
  struct Step {
    const char* name;
    bool own;
    std::uint16_t vk;
    bool down;
    bool userHolds;
    bool systemHolds;
  };
  const Step steps[] = {
      {"the user's key", false, 'A', true, true, true},
      {"the user's release", false, 'A', false, false, false},
      {"the program's key", true, 'P', true, false, true},
      {"the user presses it too", false, 'P', true, true, true},
      {"the program lets go of it", true, 'P', false, true, false},
      {"a key a stage took away", false, 'S', true, true, false},
      {"its release", false, 'S', false, false, false},
  };
  for (const Step& step : steps) {
    if (step.own) {
      SendOwn(step.vk, !step.down);
    } else {
      desktop.UserKey(step.vk, step.down);
    }
    EXPECT_EQ(user.IsDown(step.vk), step.userHolds) << step.name;
    EXPECT_EQ(desktop.IsKeyDownNow(step.vk), step.systemHolds) << step.name;
  }
}

TEST_F(UserKeyStateTest, APressOfAKeyHeldAlreadyIsARepeatAndCountsNoPress) {
  desktop.UserKey('H', true);
  AttachNoting();
  // Held from before the hook came: what the system said then.
  EXPECT_TRUE(user.IsDown('H'));
  desktop.UserKey('H', true);
  desktop.UserKey('H', false);
  desktop.UserKey('H', true);
  desktop.UserKey('H', true);
  desktop.UserKey('H', false);
  ASSERT_EQ(keys.size(), 5u);
  const bool repeats[] = {true, false, false, true, false};
  for (std::size_t i = 0; i < keys.size(); ++i) EXPECT_EQ(keys[i].repeat, repeats[i]) << i;
  EXPECT_EQ(user.Presses('H'), 1u);
}

TEST_F(UserKeyStateTest, AModifierIsDownWithEitherSideAndItsReleaseEndsBoth) {
  desktop.UserKey(kShift, true);
  AttachNoting();
  EXPECT_TRUE(user.IsDown(kShift));
  desktop.UserKey(kShift, false);
  EXPECT_FALSE(user.IsDown(kShift));
  desktop.UserKey(kLeftShift, true);
  desktop.UserKey(kRightShift, true);
  EXPECT_TRUE(user.IsDown(kShift));
  desktop.UserKey(kLeftShift, false);
  EXPECT_TRUE(user.IsDown(kShift));
  desktop.UserKey(kRightShift, false);
  EXPECT_FALSE(user.IsDown(kShift));
  EXPECT_EQ(user.Presses(kShift), 2u);
  EXPECT_EQ(user.Presses(kLeftShift), 1u);
}

TEST_F(UserKeyStateTest, ButtonsFollowTheMouseHookAndWithoutHooksTheSystemCounts) {
  SendOwn('M', false);
  desktop.UserMouseButton(kRightButton, true);
  EXPECT_TRUE(user.IsDown('M')) << "no hook: whoever pressed it";
  EXPECT_TRUE(user.IsDown(kRightButton));
  EXPECT_FALSE(user.Fed('M'));
  AttachNoting();
  EXPECT_TRUE(user.Fed('M'));
  EXPECT_TRUE(user.Fed(kLeftButton));
  desktop.UserMouseButton(kRightButton, false);
  desktop.UserMouseButton(kMiddleButton, true);
  EXPECT_FALSE(user.IsDown(kRightButton));
  EXPECT_TRUE(user.IsDown(kMiddleButton));
  EXPECT_EQ(user.Presses(kMiddleButton), 1u);
  chain.Detach(InputStage::kRecording);
  EXPECT_FALSE(user.Fed(kMiddleButton));
  desktop.keyDown[kMiddleButton] = false;
  EXPECT_FALSE(user.IsDown(kMiddleButton));
  EXPECT_TRUE(user.IsDown('M'));
}

}  // namespace
}  // namespace tapwright
