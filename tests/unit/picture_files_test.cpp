#include "platform/picture_files.h"

#include <gtest/gtest.h>

#include "support/fake_desktop.h"

namespace tapwright {
namespace {

TEST(PictureFormatOf, TellsTheFormatByTheFirstBytes) {
  const std::string png("\x89PNG\r\n\x1a\n", 8);
  struct Case {
    const char* what;
    std::string bytes;
    std::optional<PictureFormat> format;
  };
  const Case cases[] = {
      {"a PNG signature", png + "IHDR", PictureFormat::kPng},
      {"the PNG signature alone", png, PictureFormat::kPng},
      {"a PNG signature cut short", png.substr(0, 7), std::nullopt},
      {"a BMP file header", "BM" + std::string(12, '\0'), PictureFormat::kBmp},
      {"BM too short for a BMP file header", "BM" + std::string(11, '\0'), std::nullopt},
      {"lower-case bm", "bm" + std::string(12, '\0'), std::nullopt},
      {"text", "WaitImg 1000,0,a.png", std::nullopt},
      {"a JPEG", std::string("\xFF\xD8\xFF\xE0", 4) + std::string(20, '\0'), std::nullopt},
      {"nothing", "", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(PictureFormatOf(c.bytes), c.format) << c.what;
}

class PictureFilesTest : public ::testing::Test {
 protected:
  testing::FakeDesktop desktop_;
  FileSystem& files_ = desktop_.platform().files;
  Screen& screen_ = desktop_.platform().screen;
  const PixelImage picture_{2, 2, {0x102030, 0x405060, 0x708090, 0xA0B0C0}};
};

TEST_F(PictureFilesTest, ReadsAPictureFileOrSaysWhyNot) {
  desktop_.AddFolder("C:\\Macro");
  desktop_.AddFolder("C:\\Macro\\folder.png");
  // By content: the PNG is named .bmp and the BMP has no extension.
  desktop_.AddFile("C:\\Macro\\png.bmp", desktop_.screen.PictureBytes(picture_, PictureFormat::kPng));
  desktop_.AddFile("C:\\Macro\\bmp", desktop_.screen.PictureBytes(picture_, PictureFormat::kBmp));
  desktop_.AddFile("C:\\Macro\\text.png", "not a picture");
  desktop_.AddFile("C:\\Macro\\empty.png", "");
  desktop_.AddFile("C:\\Macro\\damaged.png", std::string("\x89PNG\r\n\x1a\n", 8) + "cut off");
  desktop_.AddUnreadableFile("C:\\Macro\\locked.png");
  struct Case {
    const char* path;
    PictureProblem problem;
    std::string_view reason;
  };
  const Case cases[] = {
      {"C:\\Macro\\png.bmp", PictureProblem::kNone, ""},
      {"c:/macro/BMP", PictureProblem::kNone, ""},
      {"C:\\Macro\\missing.png", PictureProblem::kMissing, "ファイルがありません"},
      {"C:\\Macro\\folder.png", PictureProblem::kMissing, "ファイルがありません"},
      {"C:\\Macro\\text.png", PictureProblem::kNotPicture, "PNG または BMP の画像ではありません"},
      {"C:\\Macro\\empty.png", PictureProblem::kNotPicture, "PNG または BMP の画像ではありません"},
      {"C:\\Macro\\damaged.png", PictureProblem::kUnreadable, "ファイルを読み込めません"},
      {"C:\\Macro\\locked.png", PictureProblem::kUnreadable, "ファイルを読み込めません"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    const PictureRead read = ReadPictureFile(files_, screen_, c.path);
    EXPECT_EQ(read.problem, c.problem);
    EXPECT_EQ(read.ok(), c.problem == PictureProblem::kNone);
    EXPECT_EQ(PictureProblemText(read.problem), c.reason);
    if (read.ok()) {
      EXPECT_EQ(read.picture.width, 2);
      EXPECT_EQ(read.picture.pixels, picture_.pixels);
    } else {
      EXPECT_TRUE(read.picture.pixels.empty());
    }
  }
}

TEST_F(PictureFilesTest, AWrittenPngReadsBackAsTheSamePicture) {
  desktop_.AddFolder("C:\\Macro");
  const WriteOutcome written = WritePngFile(files_, screen_, "C:\\Macro\\画像.png", picture_);
  ASSERT_TRUE(written.succeeded) << written.reason;
  const PictureRead read = ReadPictureFile(files_, screen_, "C:\\Macro\\画像.png");
  ASSERT_TRUE(read.ok()) << PictureProblemText(read.problem);
  EXPECT_EQ(read.picture.width, picture_.width);
  EXPECT_EQ(read.picture.height, picture_.height);
  EXPECT_EQ(read.picture.pixels, picture_.pixels);
}

TEST_F(PictureFilesTest, AFailedWriteSaysWhyAndAnEmptyImageIsNeverWritten) {
  desktop_.FailWritesTo("C:\\full.png", "ディスクに十分な空き領域がありません。");
  const WriteOutcome failed = WritePngFile(files_, screen_, "C:\\full.png", picture_);
  EXPECT_FALSE(failed.succeeded);
  EXPECT_EQ(failed.reason, "ディスクに十分な空き領域がありません。");

  const int writesBefore = desktop_.writeCount;
  const WriteOutcome empty = WritePngFile(files_, screen_, "C:\\empty.png", PixelImage{});
  EXPECT_FALSE(empty.succeeded);
  EXPECT_EQ(empty.reason, "画像が空です");
  EXPECT_EQ(desktop_.writeCount, writesBefore);
  EXPECT_EQ(files_.GetPathKind("C:\\empty.png"), PathKind::kMissing);
}

}  // namespace
}  // namespace tapwright
