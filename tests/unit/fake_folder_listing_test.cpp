#include <gtest/gtest.h>

#include <vector>

#include "support/fake_desktop.h"

namespace tapwright {
namespace {

class FakeFolderListing : public ::testing::Test {
 protected:
  void SetUp() override {
    desktop_.AddFolder("C:\\Macro");
    desktop_.AddFile("C:\\Macro\\b.TXT", "x");
    desktop_.AddFile("C:\\Macro\\隠し.txt", "", {.hidden = true});
    desktop_.AddFolder("C:\\Macro\\Sub", {.hidden = true, .system = true});
    desktop_.AddFile("C:\\Macro\\Sub\\deep.txt", "");
    // Macro.txt and MacroMore begin with the same text as C:\Macro but lie beside it, so a listing
    // that matched paths by bare prefix would wrongly pick them up.
    desktop_.AddFile("C:\\Macro.txt", "");
    desktop_.AddFolder("C:\\MacroMore");
    desktop_.AddFile("C:\\MacroMore\\a.txt", "");
    desktop_.AddFolder("C:\\Empty");
  }
  testing::FakeDesktop desktop_;
};

TEST_F(FakeFolderListing, GivesTheEntriesDirectlyInTheFolderWithTheirMarks) {
  // The order ignores letter case: by plain character codes the capital S of Sub would come before
  // the small b of b.TXT.
  const std::vector<FolderEntry> expected = {
      {"b.TXT", PathKind::kFile, false, false},
      {"Sub", PathKind::kFolder, true, true},
      {"隠し.txt", PathKind::kFile, true, false},
  };
  for (const char* folder : {"C:\\Macro", "c:/macro/", "C:\\MACRO\\"}) {
    EXPECT_EQ(desktop_.ListFolder(folder), expected) << folder;
  }
}

TEST_F(FakeFolderListing, WhatIsNotAFolderCannotBeListed) {
  struct Case {
    const char* folder;
    std::optional<std::vector<FolderEntry>> listing;
  };
  // The last two paths exist but are files, so existence alone must not yield a listing.
  const Case cases[] = {
      {"C:\\Empty", std::vector<FolderEntry>{}},
      {"C:\\Missing", std::nullopt},
      {"C:\\Macro.txt", std::nullopt},
      {"C:\\Macro\\Sub\\deep.txt", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(desktop_.ListFolder(c.folder), c.listing) << c.folder;
}

TEST_F(FakeFolderListing, AFileTheProgramWroteIsListedUnderTheNameItGave) {
  ASSERT_TRUE(desktop_.ReplaceFileBytes("C:\\Empty\\新しい.TPW", "x").succeeded);
  EXPECT_EQ(desktop_.ListFolder("C:\\Empty"),
            (std::vector<FolderEntry>{{"新しい.TPW", PathKind::kFile, false, false}}));
}

// As on Windows: a read-only file is not replaced, and the file a replace leaves has no marks.
TEST_F(FakeFolderListing, AReadOnlyFileIsNotReplacedAndAReplacedFileLosesItsMarks) {
  desktop_.AddFile("C:\\Macro\\locked.txt", "old", {.readOnly = true});
  EXPECT_TRUE(desktop_.IsReadOnly("c:/macro/LOCKED.txt"));
  EXPECT_FALSE(desktop_.IsReadOnly("C:\\Macro\\b.TXT"));
  EXPECT_FALSE(desktop_.IsReadOnly("C:\\Macro\\missing.txt"));
  const WriteOutcome refused = desktop_.ReplaceFileBytes("C:\\Macro\\locked.txt", "new");
  EXPECT_FALSE(refused.succeeded);
  EXPECT_FALSE(refused.reason.empty());
  EXPECT_EQ(desktop_.ReadFileBytes("C:\\Macro\\locked.txt"), "old");
  ASSERT_TRUE(desktop_.ReplaceFileBytes("C:\\Macro\\隠し.txt", "new").succeeded);
  EXPECT_EQ(desktop_.ListFolder("C:\\Macro")->back(),
            (FolderEntry{"隠し.txt", PathKind::kFile, false, false}));
}

}  // namespace
}  // namespace tapwright
