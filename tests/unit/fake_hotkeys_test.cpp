#include "support/fake_hotkeys.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/virtual_keys.h"
#include "support/fake_desktop.h"

namespace tapwright {
namespace {

using vk::kF11;

TEST(FakeHotkeys, RegistrationsEndAsTheSystemSays) {
  testing::FakeHotkeys hotkeys;
  hotkeys.TakeByOtherProgram(kHotkeyControl, 'Q');
  ASSERT_TRUE(hotkeys.Register(1, kHotkeyAlt, kF11).registered);
  struct Case {
    const char* what;
    std::uint32_t modifiers;
    std::uint32_t key;
    bool registered;
    std::string_view reason;
  };
  // The rows run in turn against one table in which id 1 holds Alt+F11 and another program holds
  // Ctrl+Q. The last row succeeds because modifiers are part of the chord: Ctrl+Shift+Q does not
  // collide with Ctrl+Q.
  const Case cases[] = {
      {"held by another program", kHotkeyControl, 'Q', false, kHotkeyTakenReason},
      {"held under another id", kHotkeyAlt, kF11, false, kHotkeyTakenReason},
      {"no key", kHotkeyShift, 0, false, kHotkeyNoKeyReason},
      {"same key, other modifiers", kHotkeyControl | kHotkeyShift, 'Q', true, ""},
  };
  // Incremented before use, so the rows get ids 11 to 14. Reusing id 1 would give up its Alt+F11
  // first, and the second row would no longer meet a conflict.
  int id = 10;
  for (const Case& c : cases) {
    const HotkeyOutcome outcome = hotkeys.Register(++id, c.modifiers, c.key);
    EXPECT_EQ(outcome.registered, c.registered) << c.what;
    EXPECT_EQ(outcome.reason, c.reason) << c.what;
    EXPECT_EQ(hotkeys.ChordOf(id).has_value(), c.registered) << c.what;
  }
}

TEST(FakeHotkeys, APressReachesTheHandlerWithTheIdThatHoldsTheChord) {
  testing::FakeHotkeys hotkeys;
  std::vector<int> seen;
  hotkeys.SetHandler([&](int id) { seen.push_back(id); });
  hotkeys.TakeByOtherProgram(kHotkeyControl, 'Q');
  ASSERT_TRUE(hotkeys.Register(3, 0, kF11).registered);
  ASSERT_TRUE(hotkeys.Register(4, kHotkeyShift, kF11).registered);

  // Pressed in the opposite order to registration, so 4 then 3 in the list shows that the chord
  // picks the id.
  EXPECT_TRUE(hotkeys.Press(kHotkeyShift, kF11));
  EXPECT_TRUE(hotkeys.Press(0, kF11));
  EXPECT_FALSE(hotkeys.Press(kHotkeyControl, 'Q')) << "another program's chord is not ours";
  EXPECT_FALSE(hotkeys.Press(kHotkeyAlt, kF11));
  EXPECT_EQ(seen, (std::vector<int>{4, 3}));

  // Registering an id again gives up its old chord; unregistering gives up the chord altogether.
  ASSERT_TRUE(hotkeys.Register(3, kHotkeyControl, 'W').registered);
  EXPECT_FALSE(hotkeys.Press(0, kF11));
  hotkeys.Unregister(4);
  // Id 99 was never registered; giving it up must change nothing, and the final count of 1 covers
  // that.
  hotkeys.Unregister(99);
  EXPECT_FALSE(hotkeys.Press(kHotkeyShift, kF11));
  EXPECT_TRUE(hotkeys.Press(kHotkeyControl, 'W'));
  EXPECT_EQ(seen, (std::vector<int>{4, 3, 3}));
  EXPECT_EQ(hotkeys.RegisteredCount(), 1u);
}

TEST(FakeHotkeys, AFailedRegistrationStillGivesUpTheIdsOldChord) {
  testing::FakeHotkeys hotkeys;
  ASSERT_TRUE(hotkeys.Register(1, 0, kF11).registered);
  // Key 0 is refused, yet id 1 has already lost F11 by then, so a caller can't count on the old
  // chord after a failed change.
  EXPECT_FALSE(hotkeys.Register(1, 0, 0).registered);
  EXPECT_FALSE(hotkeys.ChordOf(1));
  EXPECT_FALSE(hotkeys.Press(0, kF11));
}

TEST(FakeHotkeys, APressScheduledOnTheDesktopArrivesWhileItPumps) {
  testing::FakeDesktop desktop;
  std::vector<std::uint32_t> arrivals;
  desktop.platform().hotkeys.SetHandler([&](int) { arrivals.push_back(desktop.NowMilliseconds()); });
  ASSERT_TRUE(desktop.platform().hotkeys.Register(1, kHotkeyControl, kF11).registered);
  desktop.At(250, [&] { desktop.hotkeys.Press(kHotkeyControl, kF11); });
  // Time stops at 249, one millisecond short of the press. The next run ends at 259 but the
  // arrival reads 250, so the press runs at its own moment and not at the end of the run.
  desktop.RunFor(249);
  EXPECT_TRUE(arrivals.empty());
  desktop.RunFor(10);
  EXPECT_EQ(arrivals, (std::vector<std::uint32_t>{250}));
}

}  // namespace
}  // namespace tapwright
