/*
 * Checks the type lists of the file dialogs and how a chosen type completes a file name. The pure
 * functions come first: building the lists, reading an extension, and adding one to a path. The
 * SaveDialog fixture then runs ShowSaveDialog against a scripted dialog, where the extension is
 * added to the answer and a second question may follow about the file this leads to.
 */
#include "library/dialog_filters.h"

#include <gtest/gtest.h>

#include "library/save_dialog.h"
#include "support/fake_desktop.h"

namespace tapwright {
namespace {

TEST(DialogFilters, ListTheTypesInTheirOrder) {
  const DialogFilter associated = {{"Tapwright マクロファイル(*.tpw)", "*.tpw"},
                                   {"テキストファイル(*.txt)", "*.txt"}};
  // Differs from the associated list in the caption of the macro type as well as in the order.
  const DialogFilter plain = {{"テキストファイル(*.txt)", "*.txt"}, {"Tapwrightファイル(*.tpw)", "*.tpw"}};
  EXPECT_EQ(SaveAsFilter(8), associated);
  // 9 is what an absent Linkage reads as.
  for (const std::int32_t linkage : {9, 0, -1, 7}) EXPECT_EQ(SaveAsFilter(linkage), plain) << linkage;
  const DialogFilter open = {{"全てのファイル(*.*)", "*.*"},
                             {"テキストファイル(*.txt)", "*.txt"},
                             {"Tapwrightファイル(*.tpw)", "*.tpw"}};
  EXPECT_EQ(OpenFilter(), open);
}

// The text is not split into folder and file, so "C:\my.dir\file" gives "dir\file". Letter case is
// kept, and a name without a dot gives an empty text.
TEST(DialogFilters, ExtensionIsTheTextAfterTheLastDot) {
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"a.tpw", "tpw"},
      {"a.b.TXT", "TXT"},
      {"noext", ""},
      {"trailing.", ""},
      {"*.*", "*"},
      {".hidden", "hidden"},
      {"", ""},
      {"C:\\my.dir\\file", "dir\\file"},
      {"マクロ.ﾃｷｽﾄ", "ﾃｷｽﾄ"},
  };
  for (const auto& [name, extension] : cases) EXPECT_EQ(GetExtension(name), extension) << name;
}

TEST(DialogFilters, TheChosenTypesExtensionIsAddedToANameThatEndsWithNoneOfTheList) {
  const DialogFilter tpwFirst = SaveAsFilter(8);
  const DialogFilter txtFirst = SaveAsFilter(9);
  struct Case {
    std::string_view path;
    // A temporary list bound here by brace initialization lives as long as the array of cases, so
    // a row can call OpenFilter() in place. A constructor taking the filter would end that.
    const DialogFilter& filter;
    // Counts from 1, so in a list of two types both 0 and 3 are out of range and leave the path as
    // it is.
    std::int32_t index;
    std::string_view expected;
  };
  // An extension of any listed type is kept, whatever its case and whichever type was chosen:
  // "a.Txt" stays under *.tpw. An unlisted one is not replaced but added to, so "a.csv" becomes
  // "a.csv.txt".
  const Case cases[] = {
      {"C:\\M\\emoji.tpw", txtFirst, 1, "C:\\M\\emoji.tpw"},
      {"C:\\M\\emoji.tpw", tpwFirst, 1, "C:\\M\\emoji.tpw"},
      {"C:\\M\\emoji.tpw", tpwFirst, 2, "C:\\M\\emoji.tpw"},
      {"C:\\M\\a.TPW", tpwFirst, 1, "C:\\M\\a.TPW"},
      {"C:\\M\\a.Txt", tpwFirst, 1, "C:\\M\\a.Txt"},
      {"C:\\M\\a.txt", tpwFirst, 1, "C:\\M\\a.txt"},
      {"C:\\M\\a", txtFirst, 1, "C:\\M\\a.txt"},
      {"C:\\M\\a", txtFirst, 2, "C:\\M\\a.tpw"},
      {"C:\\M\\a", tpwFirst, 1, "C:\\M\\a.tpw"},
      {"C:\\M\\a.csv", txtFirst, 1, "C:\\M\\a.csv.txt"},
      {"C:\\M\\a.tpw.bak", tpwFirst, 1, "C:\\M\\a.tpw.bak.tpw"},
      {"C:\\M\\atpw", tpwFirst, 1, "C:\\M\\atpw.tpw"},
      {"C:\\my.tpw\\a", tpwFirst, 1, "C:\\my.tpw\\a.tpw"},  // the folder's name is not the file's
      {"C:\\M\\a.txt", OpenFilter(), 1, "C:\\M\\a.txt"},    // "*.*" names no extension to add
      {"C:\\M\\a", OpenFilter(), 1, "C:\\M\\a"},
      {"C:\\M\\a", tpwFirst, 0, "C:\\M\\a"},
      {"C:\\M\\a", tpwFirst, 3, "C:\\M\\a"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(WithFilterExtension(c.path, c.filter, c.index), c.expected) << c.path << " #" << c.index;
  }
}

class SaveDialog : public ::testing::Test {
 protected:
  // Offers *.tpw as type 1 and *.txt as type 2; a test steers the outcome through the scripted
  // answers.
  std::string Show() {
    return ShowSaveDialog(dialogs_, 77, "名前を付けて保存", SaveAsFilter(8), 1, "C:\\T\\Macro");
  }

  // Must be declared before dialogs_, which refers to a part of it; members are initialized in the
  // order of declaration.
  testing::FakeDesktop desktop_;
  testing::FakeFileDialogs& dialogs_ = desktop_.dialogs;
};

TEST_F(SaveDialog, AddsTheExtensionOfTheTypeChosenLast) {
  dialogs_.saveAnswers = {SaveDialogResult{"C:\\T\\Macro\\a", 1}, SaveDialogResult{"C:\\T\\Macro\\b", 2}};
  EXPECT_EQ(Show(), "C:\\T\\Macro\\a.tpw");
  EXPECT_EQ(Show(), "C:\\T\\Macro\\b.txt");
  const testing::FakeFileDialogs::Request asked{
      testing::FakeFileDialogs::Kind::kSave, 77, "名前を付けて保存", SaveAsFilter(8), 1, "C:\\T\\Macro"};
  EXPECT_EQ(dialogs_.requests, (std::vector{asked, asked}));
  // Neither completed name exists on the fake desktop, so no second question is due.
  EXPECT_TRUE(dialogs_.replaceQuestions.empty());
}

TEST_F(SaveDialog, CancelGivesNothing) {
  // A cancelled dialog comes back as an empty path, with no extension added to it.
  dialogs_.saveAnswers = {std::nullopt};
  EXPECT_EQ(Show(), "");
}

// The dialog asked about the name the user typed; the file the extension leads to may be another, existing
// one.
TEST_F(SaveDialog, AsksBeforeTheAddedExtensionReplacesAnExistingFile) {
  desktop_.AddFile("C:\\T\\Macro\\a.tpw", "keep");
  dialogs_.saveAnswers = {SaveDialogResult{"C:\\T\\Macro\\a", 1}, SaveDialogResult{"C:\\T\\Macro\\a", 1},
                          SaveDialogResult{"C:\\T\\Macro\\a.tpw", 1}};
  // Two answers for three dialogs: refusing the first gives an empty path, accepting the second
  // gives the completed one, and the third must not ask.
  dialogs_.replaceAnswers = {false, true};
  EXPECT_EQ(Show(), "");
  EXPECT_EQ(Show(), "C:\\T\\Macro\\a.tpw");
  // The dialog itself asked about a name that needed nothing added.
  EXPECT_EQ(Show(), "C:\\T\\Macro\\a.tpw");
  EXPECT_EQ(dialogs_.replaceQuestions,
            (std::vector<std::string>{"C:\\T\\Macro\\a.tpw", "C:\\T\\Macro\\a.tpw"}));
}

}  // namespace
}  // namespace tapwright
