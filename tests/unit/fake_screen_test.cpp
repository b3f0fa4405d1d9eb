#include "support/fake_screen.h"

#include <gtest/gtest.h>

#include "support/fake_desktop.h"

namespace tapwright {
namespace {

constexpr std::uint32_t kRed = 0xFF0000;
constexpr std::uint32_t kBlue = 0x0000FF;

// A picture whose every pixel tells where it is: 0x00XXYY.
PixelImage Numbered(std::int32_t width, std::int32_t height) {
  // The value is x times 256 plus y, so y must stay below 256 to keep clear of x. Pixel (3, 2) is
  // 0x0302.
  PixelImage image{width, height, {}};
  for (std::int32_t y = 0; y < height; ++y) {
    for (std::int32_t x = 0; x < width; ++x) image.pixels.push_back(static_cast<std::uint32_t>(x << 8 | y));
  }
  return image;
}

class FakeScreenTest : public ::testing::Test {
 protected:
  testing::FakeDesktop desktop_;
  // Both references point into desktop_, so desktop_ has to be declared before them.
  testing::FakeScreen& screen_ = desktop_.screen;
  Screen& platformScreen_ = desktop_.platform().screen;
};

TEST_F(FakeScreenTest, GrabsArePastedPicturesClippedToTheVirtualScreen) {
  // 300 wide and 200 high, the size of the numbered picture, so every pixel of the screen has a
  // known value.
  desktop_.virtualScreen = {-100, -50, 200, 150};
  screen_.Fill(kBlue);
  screen_.Paste(Numbered(300, 200), {-100, -50});
  struct Case {
    const char* what;
    WindowRect asked;
    ScreenPoint origin;
    std::int32_t width;
    std::int32_t height;
  };
  // The asked rectangle is cut to the screen: -110..-98 by -60..-48 becomes -100..-98 by -50..-48,
  // which is 2 by 2. When nothing is left, the size is 0 by 0 and the origin stays the asked
  // corner.
  const Case cases[] = {
      {"inside", {10, 20, 14, 23}, {10, 20}, 4, 3},
      {"across the top-left corner", {-110, -60, -98, -48}, {-100, -50}, 2, 2},
      {"across the bottom-right corner", {195, 148, 260, 400}, {195, 148}, 5, 2},
      {"the whole screen and more", {-500, -500, 500, 500}, {-100, -50}, 300, 200},
      {"wholly right of the screen", {200, 0, 210, 10}, {200, 0}, 0, 0},
      {"wholly above the screen", {0, -80, 10, -50}, {0, -80}, 0, 0},
      {"empty", {5, 5, 5, 9}, {5, 5}, 0, 0},
  };
  // One grab for every case: nothing of an earlier case may be left in it.
  ScreenGrab grab;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    platformScreen_.GrabInto(c.asked, grab);
    EXPECT_EQ(grab.origin, c.origin);
    ASSERT_EQ(grab.image.width, c.width);
    ASSERT_EQ(grab.image.height, c.height);
    // Asserted before the loops, which would otherwise read past the end of a short picture.
    ASSERT_EQ(grab.image.pixels.size(), static_cast<std::size_t>(c.width * c.height));
    for (std::int32_t y = 0; y < c.height; ++y) {
      for (std::int32_t x = 0; x < c.width; ++x) {
        // The numbered picture covers the screen from its top-left corner.
        const std::uint32_t expected =
            static_cast<std::uint32_t>((grab.origin.x + x + 100) << 8 | (grab.origin.y + y + 50));
        // Screen point (10, 20) lies 110 right of and 70 below the corner, so 0x6E46 is expected
        // there.
        ASSERT_EQ(grab.image.At(x, y), expected) << x << "," << y;
      }
    }
  }
}

TEST_F(FakeScreenTest, PixelsReadBackAsPaintedAndNothingOffTheScreen) {
  screen_.Fill(kBlue);
  screen_.SetPixel(0, 0, kRed);
  screen_.SetPixel(1919, 1079, kRed);
  screen_.SetPixel(1920, 5, kRed);  // off the screen: dropped
  // Only the top-left 2 by 2 pixels of this picture land on the screen. Its pixel (1, 1) falls on
  // the last one and covers the red set before.
  screen_.Paste(Numbered(3, 3), {1918, 1078});
  EXPECT_EQ(platformScreen_.PixelAt(0, 0), kRed);
  EXPECT_EQ(platformScreen_.PixelAt(1, 0), kBlue);
  EXPECT_EQ(platformScreen_.PixelAt(1919, 1079), 0x0101u);  // the paste came later
  EXPECT_EQ(platformScreen_.PixelAt(1920, 5), std::nullopt);
  EXPECT_EQ(platformScreen_.PixelAt(-1, 0), std::nullopt);
  EXPECT_EQ(platformScreen_.PixelAt(0, 1080), std::nullopt);
}

TEST_F(FakeScreenTest, AScheduledPasteShowsFromItsVirtualTimeOn) {
  PixelImage dot{1, 1, {kRed}};
  // The paste runs inside RunFor and refers to dot, which therefore has to live until then.
  desktop_.At(250, [&] { screen_.Paste(dot, {40, 30}); });
  desktop_.RunFor(249);
  EXPECT_EQ(platformScreen_.PixelAt(40, 30), 0u) << "the screen starts black";
  desktop_.RunFor(1);
  EXPECT_EQ(platformScreen_.PixelAt(40, 30), kRed);
  // Reading one pixel is recorded as a grab of 1 by 1, and each of the two reads above left one.
  EXPECT_EQ(screen_.grabs, (std::vector<WindowRect>{{40, 30, 41, 31}, {40, 30, 41, 31}}));
}

TEST_F(FakeScreenTest, AChangedVirtualScreenKeepsWhatLiesOnBoth) {
  desktop_.virtualScreen = {0, 0, 4, 4};
  screen_.Fill(kRed);
  // The old and new screens share 2..4 on both axes. Grab pixel (1, 1) is screen point (3, 3) and
  // stays red, while (2, 1) is (4, 3), which is new and black.
  desktop_.virtualScreen = {2, 2, 6, 6};
  const ScreenGrab grab = platformScreen_.Grab({0, 0, 10, 10});
  EXPECT_EQ(grab.origin, (ScreenPoint{2, 2}));
  ASSERT_EQ(grab.image.width, 4);
  EXPECT_EQ(grab.image.At(0, 0), kRed);
  EXPECT_EQ(grab.image.At(1, 1), kRed);
  EXPECT_EQ(grab.image.At(2, 1), 0u);
  EXPECT_EQ(grab.image.At(1, 2), 0u);
}

TEST_F(FakeScreenTest, OnlyBytesItMadeDecodeAndTheyDropAlpha) {
  const PixelImage withAlpha{2, 1, {0x80FF0000, 0xFF00FF00}};
  const std::string png = screen_.PictureBytes(withAlpha, PictureFormat::kPng);
  const std::string bmp = screen_.PictureBytes(withAlpha, PictureFormat::kBmp);
  EXPECT_EQ(PictureFormatOf(png), PictureFormat::kPng);
  EXPECT_EQ(PictureFormatOf(bmp), PictureFormat::kBmp);
  EXPECT_NE(png, screen_.PictureBytes(withAlpha, PictureFormat::kPng)) << "each file has bytes of its own";
  for (const std::string& bytes : {png, bmp}) {
    const std::optional<PixelImage> decoded = platformScreen_.DecodePicture(bytes);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->width, 2);
    EXPECT_EQ(decoded->pixels, (std::vector<std::uint32_t>{0xFF0000, 0x00FF00}));
  }
  // The bytes open with the PNG signature, 8 bytes, and go on with 14 of text. The signature alone
  // does not make them decodable.
  EXPECT_EQ(platformScreen_.DecodePicture(std::string("\x89PNG\r\n\x1a\nsomething else", 22)), std::nullopt);
  EXPECT_EQ(platformScreen_.EncodePng({}), std::nullopt);
}

}  // namespace
}  // namespace tapwright
