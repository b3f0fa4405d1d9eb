/*
 * Checks the string joins that derive the settings, macro and recording paths from the program
 * folder, with drive roots as the special case because they already end with a backslash.
 */
#include "settings/program_paths.h"

#include <gtest/gtest.h>

namespace tapwright {
namespace {

TEST(ProgramPaths, JoinPathPutsOneBackslashBetween) {
  // A backslash is added only when the folder does not end with one. An empty folder counts as not
  // ending with one, so the result is "\Macro" and not plain "Macro".
  const std::tuple<std::string_view, std::string_view, std::string_view> cases[] = {
      {"C:\\Tools\\Tapwright", "Macro", "C:\\Tools\\Tapwright\\Macro"},
      {"C:\\", "Macro", "C:\\Macro"},
      {"C:\\ツール\\", "マクロ.tpw", "C:\\ツール\\マクロ.tpw"},
      {"", "Macro", "\\Macro"},
  };
  for (const auto& [folder, name, joined] : cases) EXPECT_EQ(JoinPath(folder, name), joined) << folder;
}

TEST(ProgramPaths, DerivedFromTheProgramFolder) {
  EXPECT_EQ(IniPathFor("C:\\Tapwright"), "C:\\Tapwright\\setting.ini");
  EXPECT_EQ(MacroDirFor("C:\\Tapwright"), "C:\\Tapwright\\Macro");
  EXPECT_EQ(MacroTreeFolderFor("C:\\Tapwright"), "C:\\Tapwright\\Macro\\");
  // A drive root ends with its backslash: only the macro folder of the dialogs avoids doubling it.
  EXPECT_EQ(IniPathFor("D:\\"), "D:\\\\setting.ini");
  EXPECT_EQ(MacroDirFor("D:\\"), "D:\\Macro");
  EXPECT_EQ(MacroTreeFolderFor("D:\\"), "D:\\\\Macro\\");
}

TEST(ProgramPaths, RecordFileFollowsTheLinkage) {
  // The flag changes only the extension, and the root case shows that the folder is joined without
  // doubling the backslash.
  EXPECT_EQ(RecordFilePathFor("C:\\Tapwright", false), "C:\\Tapwright\\Macro\\Rec.txt");
  EXPECT_EQ(RecordFilePathFor("C:\\Tapwright", true), "C:\\Tapwright\\Macro\\Rec.tpw");
  EXPECT_EQ(RecordFilePathFor("D:\\", false), "D:\\Macro\\Rec.txt");
}

}  // namespace
}  // namespace tapwright
