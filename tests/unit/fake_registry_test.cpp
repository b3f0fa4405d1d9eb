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
  // Only the full command path was written, so this parent exists because the write made it.
  EXPECT_TRUE(registry.KeyExists("Tapwright.Macro\\shell")) << "the keys above come with it";
  EXPECT_FALSE(registry.ReadString(".tpw", "")) << "a value never written";
  EXPECT_FALSE(registry.ReadString(".txt", "Content Type"));
}

TEST(FakeRegistry, DeletesTakeAValueOrAnEmptyKeyAndSucceedForWhatIsNotThere) {
  testing::FakeRegistry registry;
  ASSERT_TRUE(registry.WriteString(kCommandKey, "", "x").succeeded);
  ASSERT_TRUE(registry.WriteString("Tapwright.Macro", "", "Tapwright マクロ").succeeded);
  // Shares its first letters with Tapwright.Macro but is no child of it. A check by bare prefix
  // would take it for one and refuse the last delete in the loop below.
  ASSERT_TRUE(registry.WriteString("Tapwright.Macro2", "", "other").succeeded);

  EXPECT_TRUE(registry.DeleteValue("Tapwright.Macro", ""));
  EXPECT_FALSE(registry.ReadString("Tapwright.Macro", ""));
  EXPECT_TRUE(registry.KeyExists("Tapwright.Macro")) << "a value goes, its key stays";
  EXPECT_TRUE(registry.DeleteValue("Tapwright.Macro", ""));
  EXPECT_TRUE(registry.DeleteValue("Missing", "name"));

  EXPECT_FALSE(registry.DeleteEmptyKey("tapwright.macro")) << "it holds a key";
  EXPECT_TRUE(registry.KeyExists(kCommandKey));
  EXPECT_FALSE(registry.DeleteEmptyKey(kCommandKey)) << "it holds a value";
  EXPECT_EQ(registry.ReadString(kCommandKey, ""), "x");
  ASSERT_TRUE(registry.DeleteValue(kCommandKey, ""));
  // From the deepest key up: each delete leaves the next key without children, and in another
  // order the parents would be refused.
  for (const char* key :
       {kCommandKey, "Tapwright.Macro\\shell\\open", "TAPWRIGHT.MACRO\\Shell", "Tapwright.Macro"}) {
    EXPECT_TRUE(registry.DeleteEmptyKey(key)) << key;
    EXPECT_FALSE(registry.KeyExists(key)) << key;
  }
  EXPECT_EQ(registry.ReadString("Tapwright.Macro2", ""), "other") << "a key whose name only begins the same";
  // The loop already deleted this key, and deleting a missing key counts as success.
  EXPECT_TRUE(registry.DeleteEmptyKey("Tapwright.Macro"));
}

TEST(FakeRegistry, RefusedChangesLeaveEverythingAsItWas) {
  testing::FakeRegistry registry;
  ASSERT_TRUE(registry.WriteString(kCommandKey, "", "old").succeeded);
  registry.FailChangesUnder("Tapwright.Macro\\shell", "アクセスが拒否されました。");
  const WriteOutcome refused = registry.WriteString(kCommandKey, "", "new");
  EXPECT_FALSE(refused.succeeded);
  EXPECT_EQ(refused.reason, "アクセスが拒否されました。");
  EXPECT_FALSE(registry.DeleteValue(kCommandKey, ""));
  EXPECT_FALSE(registry.DeleteEmptyKey(kCommandKey));
  EXPECT_EQ(registry.ReadString(kCommandKey, ""), "old");
  // The refusal covers the named key and what lies below it, not its parent.
  EXPECT_TRUE(registry.WriteString("Tapwright.Macro", "", "beside it").succeeded);

  ASSERT_TRUE(registry.WriteString("Locked\\Empty", "", "x").succeeded);
  // Emptied before the refusal is set, so the failed delete below can come only from the refusal
  // and not from a value still held.
  ASSERT_TRUE(registry.DeleteValue("Locked\\Empty", ""));
  registry.FailChangesUnder("Locked", "アクセスが拒否されました。");
  EXPECT_FALSE(registry.DeleteEmptyKey("Locked\\Empty")) << "an empty key, but refused";
  EXPECT_TRUE(registry.KeyExists("Locked\\Empty"));
}

TEST(FakeRegistry, AnEmptyKeyNamesNoKey) {
  testing::FakeRegistry registry;
  EXPECT_FALSE(registry.WriteString("", "name", "x").succeeded);
  EXPECT_FALSE(registry.ReadString("", "name"));
  EXPECT_FALSE(registry.DeleteValue("", "name"));
  EXPECT_FALSE(registry.DeleteEmptyKey(""));
}

}  // namespace
}  // namespace tapwright
