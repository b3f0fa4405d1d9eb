/*
 * Plays WaitPix, WaitImg and FindImg lines through the script harness against a fake screen whose
 * pixels the tests set themselves. A test paints the screen and adds picture files, plays a line,
 * then reads the player's failure text and the cursor position. Screen, files, cursor and typed
 * keys all live in the harness's desktop and last for the whole test, so a test that plays several
 * scripts repaints or clears what the earlier ones left.
 */
#include "player/screen_commands.h"

#include <gtest/gtest.h>

#include <string>

#include "support/pixel_pictures.h"
#include "support/script_harness.h"
#include "support/script_text.h"

namespace tapwright {
namespace {

using testing::ScriptHarness;
using testing::ScriptText;

constexpr std::string_view kMacroFolder = "C:\\Tapwright\\Macro";

class ScreenCommandsTest : public ::testing::Test {
 protected:
  ScreenCommandsTest() {
    // A small screen keeps each look cheap.
    h_.desktop.virtualScreen = {0, 0, 200, 150};
    h_.desktop.screen.Fill(0x202020);
  }
  // The fake screen encodes the picture in the wanted format, so the commands get real file bytes
  // to decode rather than a ready-made image.
  void AddPicture(const std::string& path, const PixelImage& picture,
                  PictureFormat format = PictureFormat::kPng) {
    h_.desktop.AddFile(path, h_.desktop.screen.PictureBytes(picture, format));
  }
  // An empty string means the last script played without a failure, which is how the tests below
  // assert success.
  std::string Failure() const { return h_.player.Failure ? h_.player.Failure->reason : ""; }

  ScriptHarness h_;
  const PixelImage picture_ = testing::NoiseImage(9, 7, 3);
};

TEST_F(ScreenCommandsTest, WaitPixTakesEachChannelWithinTheTolerance) {
  struct Case {
    std::string wanted;
    int tolerance;
    bool found;
  };
  // The tolerance is inclusive and holds for each channel by itself. Against 80A0C0, 85 is off by
  // 5 and passes at 5 but not at 4, C6 is off by 6 and fails at 5, and 7B9BBB is 5 too low in all
  // three channels and still passes.
  const Case cases[] = {
      {"80A0C0", 0, true}, {"80a0c0", 0, true},  {"85A0C0", 5, true},   {"85A0C0", 4, false},
      {"809BC0", 5, true}, {"80A0C6", 5, false}, {"000000", 255, true}, {"7B9BBB", 5, true},
  };
  h_.desktop.screen.SetPixel(199, 149, 0x80A0C0);  // the last pixel of the screen
  for (const Case& c : cases) {
    SCOPED_TRACE(c.wanted + " " + std::to_string(c.tolerance));
    h_.Play("WaitPix 100,199,149," + c.wanted + "," + std::to_string(c.tolerance));
    EXPECT_EQ(!h_.player.Failure.has_value(), c.found) << Failure();
  }
}

TEST_F(ScreenCommandsTest, WaitPixOffTheScreenNeverSeesItsColour) {
  // Column 200 is one past the last column of a screen 200 wide. The background is 202020 and a
  // tolerance of 255 accepts any colour, so only the position can make this line fail.
  h_.Play("WaitPix 100,200,0,202020,255");
  EXPECT_EQ(Failure(), "色が現れませんでした: 200,0");
}

TEST_F(ScreenCommandsTest, WaitImgPutsTheCursorOnThePicturesCentre) {
  struct Case {
    WindowRect screen;
    ScreenPoint at;
    ScreenPoint centre;  // 9 x 7: four and three pixels in from the top-left corner
  };
  // The centre is the top-left corner plus 9 / 2 and 7 / 2 rounded down: 30 + 4 and 40 + 3 give
  // 34,43. A copy at 191,143 ends exactly on the screen's right and bottom edges.
  const Case cases[] = {
      {{0, 0, 200, 150}, {30, 40}, {34, 43}},
      {{0, 0, 200, 150}, {191, 143}, {195, 146}},        // in the bottom-right corner
      {{-100, -50, 100, 100}, {-100, -50}, {-96, -47}},  // a monitor left of and above the primary one
  };
  AddPicture(std::string(kMacroFolder) + "\\b.png", picture_);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.at.x);
    h_.desktop.virtualScreen = c.screen;
    // Repainting wipes the copy pasted for the case before, which could otherwise be found first.
    h_.desktop.screen.Fill(0x202020);
    h_.desktop.screen.Paste(picture_, c.at);
    h_.Play("WaitImg 100,0,b.png");
    EXPECT_EQ(Failure(), "");
    EXPECT_EQ(h_.desktop.cursor, c.centre);
  }
}

TEST_F(ScreenCommandsTest, WaitImgMatchesWithinTheTolerance) {
  PixelImage shown = picture_;
  for (std::uint32_t& pixel : shown.pixels) pixel ^= 0x0A0A0A;  // every channel off by up to 10
  // The largest channel difference is measured from the picture itself, so the two tolerances
  // tried below sit on either side of the limit whatever the noise holds.
  std::int32_t worst = 0;
  for (std::size_t i = 0; i < shown.pixels.size(); ++i) {
    for (int shift : {0, 8, 16}) {
      const int a = static_cast<int>(shown.pixels[i] >> shift & 0xFF);
      const int b = static_cast<int>(picture_.pixels[i] >> shift & 0xFF);
      worst = std::max(worst, std::abs(a - b));
    }
  }
  h_.desktop.screen.Paste(shown, {50, 60});
  AddPicture("D:\\pics\\b.bmp", picture_, PictureFormat::kBmp);
  h_.Play("WaitImg 100," + std::to_string(worst - 1) + ",D:\\pics\\b.bmp");
  EXPECT_EQ(Failure(), "画像が見つかりませんでした: D:\\pics\\b.bmp");
  h_.Play("WaitImg 100," + std::to_string(worst) + ",D:\\pics\\b.bmp");
  EXPECT_EQ(Failure(), "");
  EXPECT_EQ(h_.desktop.cursor, (ScreenPoint{54, 63}));
}

TEST_F(ScreenCommandsTest, PicturePathsAreTakenFromTheMacroFolderUnlessAbsolute) {
  struct Case {
    std::string written;
    std::string file;
  };
  // A drive letter, a double backslash and a leading slash each make a path absolute. Anything
  // else is appended to the macro folder.
  const Case cases[] = {
      {"画像\\ok.png", std::string(kMacroFolder) + "\\画像\\ok.png"},
      {"ok.png", std::string(kMacroFolder) + "\\ok.png"},
      {"C:\\Pictures\\ok.png", "C:\\Pictures\\ok.png"},
      {"\\\\server\\share\\ok.png", "\\\\server\\share\\ok.png"},
      {"/pics/ok.png", "/pics/ok.png"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(PicturePathFor(h_.desktop.platform(), c.written), c.file) << c.written;
  // The same name in the working directory is not looked at.
  AddPicture("画像\\ok.png", picture_);
  h_.desktop.screen.Paste(picture_, {0, 0});
  // FindImg answers 0 instead of failing when nothing matches, so a failure here can only be about
  // the file.
  h_.Play("FindImg 0,画像\\ok.png");
  EXPECT_EQ(Failure(), "画像を読み込めません: C:\\Tapwright\\Macro\\画像\\ok.png（ファイルがありません）");
  AddPicture(std::string(kMacroFolder) + "\\画像\\ok.png", picture_);
  h_.Play("FindImg 0,画像\\ok.png");
  EXPECT_EQ(Failure(), "");
}

TEST_F(ScreenCommandsTest, APictureThatCannotBeReadFailsTheLineWithTheFileAndWhy) {
  h_.desktop.AddFile("C:\\p\\text.png", "not a picture at all");
  h_.desktop.AddFile("C:\\p\\damaged.png", std::string("\x89PNG\r\n\x1a\n", 8) + "rest");
  h_.desktop.AddUnreadableFile("C:\\p\\locked.png");
  h_.desktop.AddFolder("C:\\p\\folder.png");
  // A folder counts as no file at all. text.png lacks a known signature, whereas damaged.png opens
  // with the PNG signature and breaks later, so it gets the same reason as a file that cannot be
  // opened.
  const std::pair<std::string, std::string> cases[] = {
      {"C:\\p\\none.png", "ファイルがありません"},
      {"C:\\p\\folder.png", "ファイルがありません"},
      {"C:\\p\\text.png", "PNG または BMP の画像ではありません"},
      {"C:\\p\\damaged.png", "ファイルを読み込めません"},
      {"C:\\p\\locked.png", "ファイルを読み込めません"},
  };
  for (const auto& [file, why] : cases) {
    for (const std::string& line : {"WaitImg 0,0," + file, "FindImg 0," + file}) {
      SCOPED_TRACE(line);
      const std::uint32_t elapsed = h_.Elapsed(line);
      EXPECT_EQ(Failure(), "画像を読み込めません: " + file + "（" + why + "）");
      EXPECT_LE(elapsed, 2u);  // at once, not after the wait
    }
  }
}

TEST_F(ScreenCommandsTest, FindImgLooksOnceAndGivesTheSwitchItsAnswer) {
  AddPicture(std::string(kMacroFolder) + "\\b.png", picture_);
  const std::string script = ScriptText({
      "FindImg 0,b.png",
      "<Switch>",
      "<Case 1>",
      "KEY y",
      "<Case 0>",
      "KEY n",
      "</Switch>",
  });
  h_.desktop.cursor = {5, 5};
  // The first run has looked once and typed n by then, leaving the cursor at 5,5. RunFor below
  // carries the clock past this paste, so the second run finds the picture and moves the cursor to
  // 100 + 4, 100 + 3.
  h_.desktop.At(10, [this] { h_.desktop.screen.Paste(picture_, {100, 100}); });  // too late for the look
  h_.Play(script);
  EXPECT_EQ(Failure(), "");
  EXPECT_EQ(h_.desktop.TypedText(), U"n");
  EXPECT_EQ(h_.desktop.cursor, (ScreenPoint{5, 5}));
  EXPECT_EQ(h_.desktop.screen.grabs.size(), 1u);

  h_.desktop.RunFor(20);
  // Keys typed by the first run would otherwise still be in the text compared below.
  h_.desktop.sent.clear();
  h_.Play(script);
  EXPECT_EQ(h_.desktop.TypedText(), U"y");
  EXPECT_EQ(h_.desktop.cursor, (ScreenPoint{104, 103}));
  EXPECT_EQ(std::get<std::string>(h_.blocks.SwitchValue), "1");
}

TEST_F(ScreenCommandsTest, OfTwoCopiesTheUpperOneIsTaken) {
  AddPicture(std::string(kMacroFolder) + "\\b.png", picture_);
  // This copy is higher but further right than the other, so the test tells a search by rows from
  // one by columns.
  h_.desktop.screen.Paste(picture_, {150, 20});
  h_.desktop.screen.Paste(picture_, {10, 90});
  h_.Play("WaitImg 0,0,b.png");
  EXPECT_EQ(h_.desktop.cursor, (ScreenPoint{154, 23}));
}

}  // namespace
}  // namespace tapwright
