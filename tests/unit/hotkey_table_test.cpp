/*
 * Checks how the table registers hotkeys and what it does when a key is refused. A key held by
 * another program leaves its id missing and is tried again on a timer, until it is registered or
 * no longer wanted. A key held by the table itself is not waited for. The tests play the other
 * program through the fake desktop and move virtual time on to let the timer fire.
 */
#include "shell/hotkey_table.h"

#include <gtest/gtest.h>

#include "platform/virtual_keys.h"
#include "shell/main_commands.h"
#include "support/fake_desktop.h"

namespace tapwright {
namespace {

using testing::FakeDesktop;

using vk::kPause;

class HotkeyTableTest : public ::testing::Test {
 public:
  HotkeyTableTest() {
    // The table does not receive ticks by itself: without this handler a missing key would never
    // be retried.
    desktop.timers.SetHandler([this](int id) {
      if (id == kHotkeyRetryTimer) table.RetryMissing();
    });
  }

  FakeDesktop desktop;
  SettingsFile settings{desktop, desktop.codec, "C:\\setting.ini"};
  // Refers to the desktop and the settings, so both are declared before it.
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
    // This has to forget the waiting id as well as the registered ones, or the retry would take
    // the key once it is free.
    if (c.unregister) table.UnregisterAll();
    desktop.RunFor(1500);
    desktop.hotkeys.ReleaseByOtherProgram(0, kPause);
    // Long enough after the release for a retry to come round.
    desktop.RunFor(1100);
    EXPECT_EQ(desktop.hotkeys.IsRegistered(kHotkeyPlayAbort), c.registeredAtLast) << c.name;
    EXPECT_FALSE(desktop.timers.IsRunning(kHotkeyRetryTimer)) << c.name;
    table.UnregisterAll();
  }
}

TEST_F(HotkeyTableTest, TwoOfItsOwnIdsOnOneKeyWaitForNothing) {
  // 19 is the key code of Pause, so both ids ask for one key, and the first to register gets it.
  desktop.AddFile("C:\\setting.ini", "[Macro]\r\nHotkeyStop=19\r\n");
  table.RegisterPlayAbort();
  table.RegisterPauseResume();
  EXPECT_TRUE(desktop.hotkeys.IsRegistered(kHotkeyPlayAbort));
  EXPECT_FALSE(desktop.hotkeys.IsRegistered(kHotkeyPauseResume));
  // The refused id is not counted as missing, because the key's holder is this table and no other
  // program will release it.
  EXPECT_FALSE(table.AnyMissing());
  EXPECT_FALSE(desktop.timers.IsRunning(kHotkeyRetryTimer));
}

TEST_F(HotkeyTableTest, ARefreshOfTheMacroListGivesBackTheKeysOfTheIdsItForgets) {
  using vk::kF7;
  using vk::kF8;
  using vk::kF9;
  // One list entry, such as 118|0|F7|C:\F7.txt for F7. Entries are joined with two bars.
  const auto item = [](std::uint32_t key, const char* name) {
    return std::to_string(key) + "|0|" + name + "|C:\\" + name + ".txt";
  };
  desktop.AddFile("C:\\setting.ini", "[Macro]\r\nHotkey=" + item(kF7, "F7") + "||" + item(kF8, "F8") + "||" +
                                         item(kF9, "F9") + "\r\n");
  // The third waits for its key, which another program holds.
  desktop.hotkeys.TakeByOtherProgram(0, kF9);
  // Ids follow the order of the list: F7 gets the base id, F8 the next and F9 the one after, which
  // stays missing.
  table.RegisterMacroHotkeys();
  ASSERT_TRUE(desktop.hotkeys.IsRegistered(kMacroHotkeyBase + 1));
  ASSERT_TRUE(table.AnyMissing());

  desktop.AddFile("C:\\setting.ini", "[Macro]\r\nHotkey=" + item(kF8, "F8") + "\r\n");
  // F8 moves from the second id to the first. Its old registration has to be given up before the
  // new one, or the table would block its own key.
  table.RegisterMacroHotkeys();
  EXPECT_EQ(desktop.hotkeys.RegisteredCount(), 1u);
  EXPECT_EQ(desktop.hotkeys.ChordOf(kMacroHotkeyBase), (testing::FakeHotkeys::Chord{0, kF8}));
  EXPECT_FALSE(desktop.hotkeys.IsRegistered(kMacroHotkeyBase + 1));
  EXPECT_EQ(table.ChordOf(kMacroHotkeyBase + 1), HotkeyChord{});
  EXPECT_EQ(table.MacroFileOf(kMacroHotkeyBase + 1), nullptr);
  EXPECT_FALSE(table.AnyMissing());
  // F7 is free again for another program, and the forgotten id does not take F9 once it is free.
  EXPECT_TRUE(desktop.hotkeys.Press(0, kF8));
  // No id answers to F7 any more, so the press reaches nobody.
  EXPECT_FALSE(desktop.hotkeys.Press(0, kF7));
  desktop.hotkeys.ReleaseByOtherProgram(0, kF9);
  desktop.RunFor(1100);
  // The wait is as long as the one that brought a successful retry in the first test, so a
  // forgotten id still waiting would show up here.
  EXPECT_FALSE(desktop.hotkeys.IsRegistered(kMacroHotkeyBase + 2));
}

}  // namespace
}  // namespace tapwright
