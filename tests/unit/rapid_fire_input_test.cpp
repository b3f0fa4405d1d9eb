// Rapid fire's stage on the input chain: which of the user's presses make which request in each mode, and
// the presses that make none.
#include "shell/rapid_fire_input.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "platform/virtual_keys.h"
#include "support/fake_desktop.h"

namespace tapwright {
namespace {

using Kind = RapidFireRequest::Kind;

using vk::kF1;
using vk::kF11;
using vk::kF3;
using vk::kLeftAlt;
using vk::kLeftControl;
using vk::kLeftShift;
using vk::kRightAlt;

class RapidFireInputTest : public ::testing::Test {
 protected:
  void Tap(std::uint16_t vk) {
    desktop.UserKey(vk, true);
    desktop.UserKey(vk, false);
  }

  testing::FakeDesktop desktop;
  InputChain chain{desktop.hooks, desktop, desktop};
  RapidFireInput input{chain, desktop.timers};
};

TEST_F(RapidFireInputTest, TheKeyModeChoosesAKeyThatGivesALineAndStopsAtItsNextPress) {
  struct Case {
    const char* name;
    std::uint16_t key;
    std::optional<RapidFireRequest> request;
  };
  const Case cases[] = {
      {"a letter", 'E', RapidFireRequest{Kind::kChooseKey, 'E'}},
      {"a modifier, by its side", kLeftShift, RapidFireRequest{Kind::kChooseKey, kLeftShift}},
      {"the record key", kF11, std::nullopt},
      {"the move key", 'Q', std::nullopt},
      {"the click key", 'W', std::nullopt},
      {"a key that gives no line", 7, std::nullopt},
      {"a key a recording never takes", 240, std::nullopt},
  };
  input.Start(RapidFireMode::kKey, {.ignoredKey = kF11, .moveKey = 'Q', .clickKey = 'W'});
  EXPECT_TRUE(chain.Attached(InputStage::kRapidFire));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(desktop.UserKey(c.key, true), HookVerdict::kPass) << "nothing is taken from the programs";
    EXPECT_EQ(desktop.timers.IsRunning(kRapidFireInputTimer), c.request.has_value());
    desktop.UserKey(c.key, false);
    EXPECT_EQ(input.Take(), c.request);
    EXPECT_FALSE(desktop.timers.IsRunning(kRapidFireInputTimer));
  }
  input.SetRepeating('E');
  Tap('F');
  EXPECT_EQ(input.Take(), (RapidFireRequest{Kind::kChooseKey, 'F'})) << "another key takes its place";
  Tap('E');
  EXPECT_EQ(input.Take(), (RapidFireRequest{Kind::kStop, 'E'}));
  input.Stop();
  EXPECT_FALSE(chain.Attached(InputStage::kRapidFire));
}

TEST_F(RapidFireInputTest, RepeatsOwnInputMutedPressesAndALaterPressMakeNoRequest) {
  input.Start(RapidFireMode::kKey, {});
  input.SetRepeating('A');
  // The program's own A, as the repeater sends it.
  const InputRecord own[] = {{.type = InputType::kKeyboard, .vk = 'A'},
                             {.type = InputType::kKeyboard, .vk = 'A', .flags = kKeyEventKeyUp}};
  desktop.SendInput(own);
  EXPECT_EQ(input.Take(), std::nullopt);
  desktop.UserKey('B', true);
  EXPECT_EQ(input.Take(), (RapidFireRequest{Kind::kChooseKey, 'B'}));
  desktop.UserKey('B', true);
  EXPECT_EQ(input.Take(), std::nullopt) << "auto-repeat";
  desktop.UserKey('B', false);
  input.SetMuted(true);
  Tap('A');
  EXPECT_EQ(input.Take(), std::nullopt);
  input.SetMuted(false);
  // The first request waits for its tick; a stop is never replaced.
  Tap('A');
  Tap('C');
  EXPECT_EQ(input.Take(), (RapidFireRequest{Kind::kStop, 'A'}));
  EXPECT_EQ(input.Take(), std::nullopt);
}

TEST_F(RapidFireInputTest, TheToggleModeTakesAFunctionKeyWithAltAndAModifierAsTheStop) {
  input.Start(RapidFireMode::kMouseToggle, {});
  Tap(kF1);
  EXPECT_EQ(input.Take(), std::nullopt) << "without Alt";
  Tap(kLeftShift);
  EXPECT_EQ(input.Take(), std::nullopt) << "nothing repeats to stop";
  // Wine's Alt comes as a system key of its side; the table holds Alt down all the same.
  desktop.UserKey(kRightAlt, true);
  desktop.UserKey(kF3, true);
  EXPECT_EQ(input.Take(), (RapidFireRequest{Kind::kToggleButton, kF3}));
  desktop.UserKey(kF3, false);
  Tap(kF1);
  EXPECT_EQ(input.Take(), std::nullopt) << "one switch for one Alt";
  desktop.UserKey(kRightAlt, false);
  input.SetRepeating(kF3);
  for (std::uint16_t modifier : {kLeftShift, kLeftControl, kLeftAlt}) {
    SCOPED_TRACE(modifier);
    Tap(modifier);
    EXPECT_EQ(input.Take(), (RapidFireRequest{Kind::kStop, modifier}));
  }
  // Alt+F1 again: the Alt stops the clicks, and its F1 starts nothing.
  desktop.UserKey(kLeftAlt, true);
  desktop.UserKey(kF1, true);
  EXPECT_EQ(input.Take(), (RapidFireRequest{Kind::kStop, kLeftAlt}));
  input.SetRepeating(0);
  desktop.UserKey(kF1, false);
  EXPECT_EQ(input.Take(), std::nullopt);
  desktop.UserKey(kLeftAlt, false);
  desktop.UserKey(kLeftAlt, true);
  desktop.UserKey(kF1, true);
  EXPECT_EQ(input.Take(), (RapidFireRequest{Kind::kToggleButton, kF1})) << "a new Alt, a new switch";
}

TEST_F(RapidFireInputTest, TheHoldModeFeedsTheTableOfTheUsersKeysAndAsksForNothing) {
  input.Start(RapidFireMode::kMouseHold, {});
  EXPECT_TRUE(desktop.hooks.KeyboardInstalled());
  desktop.UserKey(kLeftAlt, true);
  desktop.UserKey(kF1, true);
  EXPECT_TRUE(input.User().IsDown(vk::kAlt));
  EXPECT_TRUE(input.User().IsDown(kF1));
  EXPECT_EQ(input.Take(), std::nullopt);
  const InputRecord own[] = {{.type = InputType::kKeyboard, .vk = 'M'}};
  desktop.SendInput(own);
  EXPECT_FALSE(input.User().IsDown('M')) << "the program's own key is not the user's";
  input.Stop();
  EXPECT_FALSE(desktop.hooks.KeyboardInstalled());
}

}  // namespace
}  // namespace tapwright
