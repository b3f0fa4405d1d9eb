/*
 * Checks when a HotkeyTable goes on trying for a hotkey it could not get. The fixture leads the
 * retry timer back to RetryMissing, so advancing the fake desktop's time drives the retries. A key
 * held by another program is waited for; one held by another id of the same table, or no longer
 * wanted, is not.
 */
#include "shell/hotkey_table.h"

#include <gtest/gtest.h>

#include "shell/main_commands.h"
#include "support/fake_desktop.h"

namespace tapwright {
namespace {

using testing::FakeDesktop;

constexpr std::uint32_t kPause = 19;

class HotkeyTableTest : public ::testing::Test {
 public:
  HotkeyTableTest() {
    desktop.timers.SetHandler([this](int id) {
      if (id == kHotkeyRetryTimer) table.RetryMissing();
    });
  }

  // The order matters: settings and table are built from the members above them.
  FakeDesktop desktop;
  SettingsFile settings{desktop, desktop.codec, "C:\\setting.ini"};
  HotkeyTable table{desktop.hotkeys, desktop.timers, settings};
};

TEST_F(HotkeyTableTest, RetriesOnlyWhatAnotherProgramHeldAndWhatIsStillWanted) {
  struct Case {
    const char* name;
    // Unregistered before the other program lets go.
    bool unregister;
    bool registeredAtLast;
  };
  const Case cases[] = {
      {"taken, then free", false, true},
      {"unregistered meanwhile", true, false},
  };
  for (const Case& c : cases) {
    desktop.hotkeys.TakeByOtherProgram(0, kPause);
    table.RegisterPlayAbort();
    EXPECT_TRUE(table.AnyMissing()) << c.name;
    EXPECT_EQ(table.ChordOf(kHotkeyPlayAbort), (HotkeyChord{0, kPause})) << c.name;
    if (c.unregister) table.UnregisterAll();
    desktop.RunFor(1500);
    desktop.hotkeys.ReleaseByOtherProgram(0, kPause);
    // The key is free from 1500 on, so a retry has to pick it up by 2600.
    desktop.RunFor(1100);
    EXPECT_EQ(desktop.hotkeys.IsRegistered(kHotkeyPlayAbort), c.registeredAtLast) << c.name;
    EXPECT_FALSE(desktop.timers.IsRunning(kHotkeyRetryTimer)) << c.name;
    // Both rows share one fixture, and the next must start with nothing registered.
    table.UnregisterAll();
  }
}

TEST_F(HotkeyTableTest, TwoOfItsOwnIdsOnOneKeyWaitForNothing) {
  desktop.AddFile("C:\\setting.ini", "[Macro]\r\nHotkeyStop=19\r\n");
  table.RegisterPlayAbort();
  table.RegisterPauseResume();
  EXPECT_TRUE(desktop.hotkeys.IsRegistered(kHotkeyPlayAbort));
  EXPECT_FALSE(desktop.hotkeys.IsRegistered(kHotkeyPauseResume));
  EXPECT_FALSE(table.AnyMissing());
  EXPECT_FALSE(desktop.timers.IsRunning(kHotkeyRetryTimer));
}

}  // namespace
}  // namespace tapwright
