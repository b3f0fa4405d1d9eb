// Writing and taking back the program's file type in the current user's classes, over the fake registry.
#include "options/file_association.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "support/fake_registry.h"

namespace tapwright {
namespace {

// The extension stands here without its dot. The icon file and index are written as one value,
// "C:\T\icon.exe,3".
constexpr FileType kMacroType{.extension = "tpw",
                              .description = "Tapwright マクロファイル",
                              .commandProgram = "C:\\T\\Tapwright.exe",
                              .iconFile = "C:\\T\\icon.exe",
                              .iconIndex = 3};
// Windows puts the opened file's path in place of %1, and the quotes keep a path with spaces in
// one argument.
constexpr std::string_view kCommand = "\"C:\\T\\Tapwright.exe\" \"%1\"";
// The deepest first.
constexpr std::string_view kAssociationKeys[] = {"tpw_auto_file\\Shell\\open\\command",
                                                 "tpw_auto_file\\Shell\\open",
                                                 "tpw_auto_file\\Shell",
                                                 "tpw_auto_file\\DefaultIcon",
                                                 "tpw_auto_file",
                                                 ".tpw"};

FileType WithExtension(std::string_view extension) {
  FileType type = kMacroType;
  type.extension = extension;
  return type;
}

TEST(FileAssociation, TheExtensionInAnyFormWritesTheSameKeys) {
  for (const char* extension : {"tpw", "TPW", ".tpw", ".TPW"}) {
    SCOPED_TRACE(extension);
    // A new registry for each spelling, since keys left by an earlier one would satisfy the checks
    // below.
    testing::FakeRegistry registry;
    EXPECT_TRUE(RegisterFileType(registry, WithExtension(extension)));
    // The fake's keys ignore letter case; the type name the extension names shows it.
    EXPECT_EQ(registry.ReadString(".tpw", ""), "tpw_auto_file");
    EXPECT_EQ(registry.ReadString("tpw_auto_file", ""), "Tapwright マクロファイル");
    EXPECT_EQ(registry.ReadString("tpw_auto_file\\DefaultIcon", ""), "C:\\T\\icon.exe,3");
    EXPECT_EQ(registry.ReadString("tpw_auto_file\\Shell\\open\\command", ""), kCommand);
    EXPECT_TRUE(registry.KeyExists("tpw_auto_file\\Shell"));
    EXPECT_TRUE(registry.KeyExists("tpw_auto_file\\Shell\\open"));
    // An extension that already has its dot must not be given a second one.
    EXPECT_FALSE(registry.KeyExists("..tpw"));
  }
}

TEST(FileAssociation, AFailedFirstWriteWritesNothingMoreAndLaterFailuresAreIgnored) {
  testing::FakeRegistry refusing;
  // The extension's key is the first to be written, so refusing it ends the registration before
  // the type's own key is made.
  refusing.FailChangesUnder(".tpw", "アクセスが拒否されました");
  EXPECT_FALSE(RegisterFileType(refusing, kMacroType));
  EXPECT_FALSE(refusing.KeyExists("tpw_auto_file"));

  testing::FakeRegistry iconRefused;
  iconRefused.FailChangesUnder("tpw_auto_file\\DefaultIcon", "アクセスが拒否されました");
  // Only the first write decides the result: with the icon refused the call still reports success,
  // and the open command is there.
  EXPECT_TRUE(RegisterFileType(iconRefused, kMacroType));
  EXPECT_EQ(iconRefused.ReadString("tpw_auto_file\\Shell\\open\\command", ""), kCommand);

  testing::FakeRegistry registry;
  // Without its dot nothing is left of this extension, and the type name would be a bare
  // "_auto_file". The call fails and writes no such key.
  EXPECT_FALSE(RegisterFileType(registry, WithExtension(".")));
  EXPECT_FALSE(registry.KeyExists("_auto_file"));
}

TEST(FileAssociation, RemovingTakesTheSixKeysAndLeavesOthers) {
  testing::FakeRegistry registry;
  ASSERT_TRUE(registry.WriteString(".txt", "", "txtfile").succeeded);
  // A neighbour whose name only begins like the type's key. It must outlive the removal.
  ASSERT_TRUE(registry.WriteString("tpw_auto_file2", "", "other").succeeded);
  ASSERT_TRUE(RegisterFileType(registry, kMacroType));
  // Registered as "tpw" and removed as ".TPW": both calls have to arrive at the same key names.
  RemoveFileType(registry, WithExtension(".TPW"));
  for (const std::string_view key : kAssociationKeys) EXPECT_FALSE(registry.KeyExists(key)) << key;
  EXPECT_TRUE(registry.KeyExists(".txt"));
  EXPECT_TRUE(registry.KeyExists("tpw_auto_file2"));
  RemoveFileType(registry, kMacroType);
  EXPECT_TRUE(registry.KeyExists(".txt")) << "removing what is gone is no matter";
}

TEST(FileAssociation, RemovingLeavesWhatOtherProgramsKeepAmongTheKeys) {
  // One registry value. An empty name means the key's default value, the kind the association
  // itself writes.
  struct Value {
    std::string key;
    std::string name;
    std::string value;
  };
  struct Case {
    const char* what;
    // Written by others after the association.
    std::vector<Value> foreign;
    // The association's keys that stay, since something of others is left in or below them.
    std::vector<std::string_view> kept;
  };
  // Two rules decide what is kept: a value goes only if it still holds what the association wrote,
  // and a key goes only when no value or key is left in it. A rewritten open command therefore
  // keeps its own key and the three above it, while DefaultIcon and .tpw go.
  const Case cases[] = {
      {"the shell's list of programs that open the type",
       {{".tpw\\OpenWithProgids", "Other.tpw", ""}},
       {".tpw"}},
      {"another value of the extension's key", {{".tpw", "Content Type", "text/plain"}}, {".tpw"}},
      {"another program that took the extension over", {{".tpw", "", "Other.tpw"}}, {".tpw"}},
      {"another verb of the type",
       {{"tpw_auto_file\\Shell\\edit\\command", "", "notepad.exe \"%1\""}},
       {"tpw_auto_file\\Shell", "tpw_auto_file"}},
      {"an open command another program rewrote",
       {{"tpw_auto_file\\Shell\\open\\command", "", "\"C:\\Other\\other.exe\" \"%1\""}},
       {"tpw_auto_file\\Shell\\open\\command", "tpw_auto_file\\Shell\\open", "tpw_auto_file\\Shell",
        "tpw_auto_file"}},
      {"a value of others beside the icon",
       {{"tpw_auto_file\\DefaultIcon", "Note", "x"}},
       {"tpw_auto_file\\DefaultIcon", "tpw_auto_file"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testing::FakeRegistry registry;
    ASSERT_TRUE(RegisterFileType(registry, kMacroType));
    // Default values written by others, by key. The lookup below compares exact spelling, so the
    // cases must spell these keys as kAssociationKeys does.
    std::map<std::string, std::string> foreignDefaults;
    for (const Value& value : c.foreign) {
      // Written after the registration, so that a foreign default replaces the association's own
      // value and not the other way round.
      ASSERT_TRUE(registry.WriteString(value.key, value.name, value.value).succeeded);
      if (value.name.empty()) foreignDefaults[value.key] = value.value;
    }
    RemoveFileType(registry, kMacroType);

    for (const Value& value : c.foreign) {
      EXPECT_EQ(registry.ReadString(value.key, value.name), value.value) << value.key << " " << value.name;
    }
    for (const std::string_view key : kAssociationKeys) {
      const bool kept = std::find(c.kept.begin(), c.kept.end(), key) != c.kept.end();
      // Checked both ways: a listed key must stay, and any other of the six must be gone.
      EXPECT_EQ(registry.KeyExists(key), kept) << key;
      // Of what the association wrote, nothing is left.
      const auto foreign = foreignDefaults.find(std::string(key));
      // A key may stay and still lose its default value. With another verb present, tpw_auto_file
      // remains but its description reads as nothing. Where a foreign default was written, that
      // text must still be there.
      EXPECT_EQ(registry.ReadString(key, ""),
                foreign == foreignDefaults.end() ? std::nullopt : std::optional(foreign->second))
          << key;
    }
  }
}

TEST(FileAssociation, AKeyTheRegistryWillNotDeleteStaysWithTheKeysAboveIt) {
  testing::FakeRegistry registry;
  ASSERT_TRUE(RegisterFileType(registry, kMacroType));
  // Set only after the registration, which would otherwise have had its icon write refused and
  // left nothing to protect.
  registry.FailChangesUnder("tpw_auto_file\\DefaultIcon", "アクセスが拒否されました");
  RemoveFileType(registry, kMacroType);
  // The value cannot be deleted, so its key is not empty, and neither is tpw_auto_file above it.
  EXPECT_EQ(registry.ReadString("tpw_auto_file\\DefaultIcon", ""), "C:\\T\\icon.exe,3");
  EXPECT_TRUE(registry.KeyExists("tpw_auto_file"));
  EXPECT_FALSE(registry.ReadString("tpw_auto_file", "")) << "the description went all the same";
  for (const std::string_view key : {"tpw_auto_file\\Shell\\open\\command", "tpw_auto_file\\Shell\\open",
                                     "tpw_auto_file\\Shell", ".tpw"}) {
    // None of these lies above DefaultIcon, so one refused branch does not hold up the others.
    EXPECT_FALSE(registry.KeyExists(key)) << key;
  }
}

}  // namespace
}  // namespace tapwright
