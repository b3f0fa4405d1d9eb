/*
 * Tests an in-memory registry that stores strings under backslash-separated keys and matches key
 * and value names without regard to letter case. Writing creates the parent keys, deleting a key
 * takes its subkeys along, and refusals can be set for a branch. Each test builds its own
 * registry, so nothing carries over between them.
 */
#include "support/fake_registry.h"

#include <gtest/gtest.h>

namespace tapwright {
namespace {

constexpr char kCommandKey[] = "Tapwright.Macro\\shell\\open\\command";

TEST(FakeRegistry, ValuesGoInAndComeBackWhateverTheLetterCase) {
  testing::FakeRegistry registry;
  EXPECT_TRUE(registry.WriteString(kCommandKey, "", "\"C:\\ツール\\Tapwright.exe\" \"%1\"").succeeded);
  EXPECT_TRUE(registry.WriteString(".tpw", "Content Type", "text/plain").succeeded);
  EXPECT_EQ(registry.ReadString("TAPWRIGHT.MACRO\\Shell\\Open\\Command", ""),
            "\"C:\\ツール\\Tapwright.exe\" \"%1\"");
  EXPECT_EQ(registry.ReadString(".TPW", "content type"), "text/plain");
  EXPECT_TRUE(registry.KeyExists("Tapwright.Macro\\shell")) << "the keys above come with it";
  EXPECT_FALSE(registry.ReadString(".tpw", "")) << "a value never written";
  // Here the key itself is missing, while the line above asks an existing key for an absent value.
  // Both read as no value, so telling them apart takes KeyExists.
  EXPECT_FALSE(registry.ReadString(".txt", "Content Type"));
}

TEST(FakeRegistry, DeletesTakeAValueOrAWholeKeyAndSucceedForWhatIsNotThere) {
  testing::FakeRegistry registry;
  ASSERT_TRUE(registry.WriteString(kCommandKey, "", "x").succeeded);
  ASSERT_TRUE(registry.WriteString("Tapwright.Macro", "", "Tapwright マクロ").succeeded);
  ASSERT_TRUE(registry.WriteString("Tapwright.Macro2", "", "other").succeeded);

  EXPECT_TRUE(registry.DeleteValue("Tapwright.Macro", ""));
  EXPECT_FALSE(registry.ReadString("Tapwright.Macro", ""));
  EXPECT_TRUE(registry.KeyExists("Tapwright.Macro")) << "a value goes, its key stays";
  // Deleting the same value again still reports success: the result says that the value is gone,
  // not that this call removed it.
  EXPECT_TRUE(registry.DeleteValue("Tapwright.Macro", ""));
  EXPECT_TRUE(registry.DeleteValue("Missing", "name"));

  // The lower-case spelling must find the key, and the command key three levels further down has
  // to go with it.
  EXPECT_TRUE(registry.DeleteKey("tapwright.macro"));
  EXPECT_FALSE(registry.KeyExists(kCommandKey));
  EXPECT_FALSE(registry.KeyExists("Tapwright.Macro"));
  EXPECT_EQ(registry.ReadString("Tapwright.Macro2", ""), "other") << "a key whose name only begins the same";
  EXPECT_TRUE(registry.DeleteKey("Tapwright.Macro"));
}

TEST(FakeRegistry, RefusedChangesLeaveEverythingAsItWas) {
  testing::FakeRegistry registry;
  ASSERT_TRUE(registry.WriteString(kCommandKey, "", "old").succeeded);
  // The refusal covers the branch below this path too. The command key lies two levels under
  // shell, so writing to it and deleting from it both fail with the state unchanged.
  registry.FailChangesUnder("Tapwright.Macro\\shell", "アクセスが拒否されました。");
  const WriteOutcome refused = registry.WriteString(kCommandKey, "", "new");
  EXPECT_FALSE(refused.succeeded);
  EXPECT_EQ(refused.reason, "アクセスが拒否されました。");
  EXPECT_FALSE(registry.DeleteValue(kCommandKey, ""));
  EXPECT_FALSE(registry.DeleteKey("Tapwright.Macro")) << "the refused key would go with it";
  EXPECT_EQ(registry.ReadString(kCommandKey, ""), "old");
  // Tapwright.Macro sits above the refused branch, so its own values can still be written even
  // though the whole key can't be deleted.
  EXPECT_TRUE(registry.WriteString("Tapwright.Macro", "", "beside it").succeeded);
}

TEST(FakeRegistry, AnEmptyKeyNamesNoKey) {
  testing::FakeRegistry registry;
  // An empty key is an error for deletes as well, unlike a missing key, whose deletion succeeds.
  EXPECT_FALSE(registry.WriteString("", "name", "x").succeeded);
  EXPECT_FALSE(registry.ReadString("", "name"));
  EXPECT_FALSE(registry.DeleteValue("", "name"));
  EXPECT_FALSE(registry.DeleteKey(""));
}

}  // namespace
}  // namespace tapwright
