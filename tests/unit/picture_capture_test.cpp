#include "editing/picture_capture.h"

#include <gtest/gtest.h>

#include "support/fake_desktop.h"

namespace tapwright {
namespace {

TEST(PictureNames, TheTypedNameIsTrimmedAndLosesTheExtensionTheProgramAdds) {
  struct Case {
    std::string_view typed;
    std::string_view name;
    std::string_view problem;
  };
  const Case cases[] = {
      {"ボタン", "ボタン", ""},
      {"  OK ボタン  ", "OK ボタン", ""},
      {"a.b", "a.b", ""},
      {"x.png", "x", ""},
      {"x.PNG ", "x", ""},
      {"x.png.png", "x.png", ""},
      {"", "", kEmptyPictureNameProblem},
      {"   ", "", kEmptyPictureNameProblem},
      {".png", "", kEmptyPictureNameProblem},
      {"a.", "a.", kBadPictureNameProblem},
      {"a\tb", "a\tb", kBadPictureNameProblem},
      {"C:x", "C:x", kBadPictureNameProblem},
  };
  for (const Case& c : cases) {
    const PictureName checked = CheckPictureName(c.typed);
    EXPECT_EQ(checked.problem, c.problem) << c.typed;
    if (c.problem.empty()) {
      EXPECT_EQ(checked.name, c.name) << c.typed;
    }
  }
  for (const char forbidden : std::string_view("\\/:*?\"<>|")) {
    EXPECT_EQ(CheckPictureName(std::string("a") + forbidden + "b").problem, kBadPictureNameProblem)
        << forbidden;
  }
}

TEST(PictureNames, TheFirstFreeNameSkipsFilesAndFoldersOfEveryLetterCase) {
  testing::FakeDesktop desktop;
  const std::string folder = PictureFolderFor("C:\\Tapwright");
  EXPECT_EQ(folder, "C:\\Tapwright\\Macro\\画像");
  EXPECT_EQ(FreePictureName(desktop, folder), "画像1") << "no folder yet";
  desktop.AddFile(folder + "\\画像1.PNG", "x");
  desktop.AddFolder(folder + "\\画像2.png");
  desktop.AddFile(folder + "\\画像4.png", "x");
  EXPECT_EQ(FreePictureName(desktop, folder), "画像3");
  EXPECT_EQ(PictureFilePath(folder, "画像3"), "C:\\Tapwright\\Macro\\画像\\画像3.png");
  EXPECT_EQ(PictureScriptPath("画像3"), "画像\\画像3.png");
}

}  // namespace
}  // namespace tapwright
