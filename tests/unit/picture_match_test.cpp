/*
 * Checks the search for a small picture inside a screen image, on images built in memory so that
 * the right place is known beforehand. The usual path is to make a noisy or plain screen, cut a
 * picture from it or paste one into it, change chosen channels by an exact amount, and compare the
 * place found as text. The parameterised tests go through the fixture's Find, which hands the
 * kernel under test to FindPicture, so both kernels must give the same answers. A plain comparison
 * of every pixel serves as the reference for random screens.
 */
#include "player/picture_match.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "support/pixel_pictures.h"

namespace tapwright {
namespace {

using testing::CropImage;
using testing::NoiseImage;
using testing::PasteImage;
using testing::PixelRandom;
using testing::SolidImage;

// Moves one channel (shift 16 red, 8 green, 0 blue) of colour by exactly amount: up, or down where up would
// pass 255 (a negative amount moves it down).
std::uint32_t MoveChannel(std::uint32_t colour, int shift, int amount) {
  // For amounts up to 128 the result stays within 0 to 255: 0x80 moved by 16 becomes 0x90, while
  // 0xFA would reach 266 and so becomes 0xEA. A negative amount must not be larger than the
  // channel's value, as nothing stops it below 0.
  const int value = static_cast<int>((colour >> shift) & 0xFFu);
  const int moved = value + amount <= 255 ? value + amount : value - amount;
  // The channel is cleared before the new value goes in, so the other two channels and the top
  // byte keep their bits.
  return (colour & ~(0xFFu << shift)) | (static_cast<std::uint32_t>(moved) << shift);
}

// The picture is taken by value, so the caller's copy stays as it was and the moved one is
// returned.
PixelImage MoveEveryChannel(PixelImage picture, int amount) {
  for (std::uint32_t& pixel : picture.pixels) {
    for (int shift : {16, 8, 0}) pixel = MoveChannel(pixel, shift, amount);
  }
  return picture;
}

// Text makes a failed comparison print both places, and "none" lets a missing match be compared in
// the same way as a found one.
std::string Describe(const std::optional<ImagePoint>& place) {
  return place ? "(" + std::to_string(place->x) + "," + std::to_string(place->y) + ")" : "none";
}

// Every position and every pixel, the plainest way: what the fast search must agree with.
std::optional<ImagePoint> FindByEveryPixel(const PixelImage& screen, const PixelImage& picture,
                                           int tolerance) {
  // Rows are the outer loop, so the first hit is the topmost place and, within its row, the
  // leftmost. A picture larger than the screen never enters the loop body and ends as nullopt.
  for (std::int32_t y = 0; y + picture.height <= screen.height; ++y) {
    for (std::int32_t x = 0; x + picture.width <= screen.width; ++x) {
      bool fits = true;
      for (std::int32_t py = 0; py < picture.height && fits; ++py) {
        for (std::int32_t px = 0; px < picture.width && fits; ++px) {
          const std::uint32_t a = screen.At(x + px, y + py);
          const std::uint32_t b = picture.At(px, py);
          // The top byte is not among the shifts, so it plays no part in the comparison.
          for (int shift : {16, 8, 0}) {
            const int difference =
                static_cast<int>((a >> shift) & 0xFFu) - static_cast<int>((b >> shift) & 0xFFu);
            // Both signs are tested because the screen's channel may lie above or below the
            // picture's. A difference equal to the tolerance still fits.
            if (difference > tolerance || -difference > tolerance) fits = false;
          }
        }
      }
      if (fits) return ImagePoint{x, y};
    }
  }
  return std::nullopt;
}

// The table has cases on both sides of the limit: red 0x22 against 0x12 is 16 apart and passes at
// 16, 0x23 is 17 apart and does not. It also fixes that the top byte is ignored on either side,
// that a tolerance of -5 acts like 0, and that 300 acts like 255.
TEST(ColourWithin, EachChannelUpToTheTolerance) {
  struct Case {
    std::uint32_t colour;
    std::uint32_t wanted;
    int tolerance;
    bool within;
  };
  const Case cases[] = {
      {0x123456, 0x123456, 0, true},   {0x123457, 0x123456, 0, false},  {0x133456, 0x123456, 0, false},
      {0x123556, 0x123456, 0, false},  {0x223456, 0x123456, 16, true},  {0x233456, 0x123456, 16, false},
      {0x022456, 0x123456, 16, true},  {0x122466, 0x123456, 16, true},  {0x122366, 0x123456, 16, false},
      {0x123445, 0x123456, 16, false}, {0x123446, 0x123456, 16, true},  {0xFF0000, 0x000000, 254, false},
      {0xFFFFFF, 0x000000, 255, true}, {0xAB123456, 0x123456, 0, true}, {0x123456, 0xFF123456, 0, true},
      {0x123457, 0x123456, -5, false}, {0x123456, 0x123456, -5, true},  {0xFFFFFF, 0x000000, 300, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ColourWithin(c.colour, c.wanted, c.tolerance), c.within)
        << std::hex << c.colour << " vs " << c.wanted << std::dec << " within " << c.tolerance;
  }
}

// GetParam supplies the kernel, so each TEST_P below runs once for every value listed at the
// instantiation.
class FindPictureTest : public ::testing::TestWithParam<MatchKernel> {
 protected:
  std::optional<ImagePoint> Find(const PixelImage& screen, const PixelImage& picture, int tolerance) const {
    return FindPicture(screen, picture, tolerance, GetParam());
  }
};

// Widths that are not multiples of four leave a short group at the end of every row and row compare.
TEST_P(FindPictureTest, FindsAPictureOfAnySizeAtEveryEdgeAndCorner) {
  const PixelImage backdrop = NoiseImage(41, 30, 1);
  // The last two sizes are as wide and as high as the backdrop. For 41x1 the value of right is 0,
  // so several of the nine places are then the same one, which does no harm.
  const ImagePoint sizes[] = {{1, 1}, {3, 2}, {4, 4}, {5, 3}, {9, 7}, {41, 1}, {1, 30}};
  for (const ImagePoint size : sizes) {
    // The largest offset at which the picture still fits: a 5 wide picture in the 41 wide backdrop
    // may start at 36 at most.
    const std::int32_t right = backdrop.width - size.x;
    const std::int32_t bottom = backdrop.height - size.y;
    const ImagePoint places[] = {
        {0, 0},          {right, 0},          {0, bottom},         {right, bottom},        {right / 2, 0},
        {0, bottom / 2}, {right, bottom / 2}, {right / 2, bottom}, {right / 2, bottom / 2}};
    for (const ImagePoint place : places) {
      // A fresh copy for each place, as a picture left from the round before could be found first.
      PixelImage screen = backdrop;
      const PixelImage picture = NoiseImage(size.x, size.y, 2);
      PasteImage(screen, picture, place.x, place.y);
      EXPECT_EQ(Describe(Find(screen, picture, 0)), Describe(place))
          << size.x << "x" << size.y << " placed at " << Describe(place);
    }
  }
}

TEST_P(FindPictureTest, ToleranceCoversEveryChannelMovedByItAndNotOneMore) {
  // The picture comes from the 6x5 area at (29,17). Noise makes it unlikely that another area fits
  // too, which matters most at the wide tolerance of 100.
  const PixelImage screen = NoiseImage(37, 23, 3);
  for (int tolerance : {1, 16, 100}) {
    // Each channel of each pixel ends up exactly tolerance away from the screen, so one unit less
    // must turn the true place down.
    const PixelImage moved = MoveEveryChannel(CropImage(screen, 29, 17, 6, 5), tolerance);
    EXPECT_EQ(Describe(Find(screen, moved, tolerance)), "(29,17)") << tolerance;
    EXPECT_EQ(Describe(Find(screen, moved, tolerance - 1)), "none") << tolerance;
  }
}

// One channel of one pixel one unit outside the tolerance turns the match down, wherever that pixel is.
TEST_P(FindPictureTest, OnePixelOneUnitOutsideIsNoMatch) {
  const PixelImage screen = NoiseImage(30, 20, 4);
  const PixelImage exact = CropImage(screen, 21, 12, 7, 6);
  // Indexes into the 7x6 picture, counted row by row: the first pixel, one inside the first row,
  // the end of that row, the end of the third row (2 * 7 + 6 = 20) and the very last. They reach
  // both the groups of four and the short rest of a row.
  const std::int32_t pixelsToSpoil[] = {0, 3, 6, 20, 41};
  for (int tolerance : {0, 16}) {
    for (std::int32_t index : pixelsToSpoil) {
      for (int shift : {16, 8, 0}) {
        PixelImage spoiled = exact;
        spoiled.pixels[static_cast<std::size_t>(index)] =
            MoveChannel(exact.pixels[index], shift, tolerance + 1);
        EXPECT_EQ(Describe(Find(screen, spoiled, tolerance)), "none")
            << "pixel " << index << " channel shift " << shift << " tolerance " << tolerance;
        // Starts again from the exact pixel, not from the spoiled one, so the channel is off by
        // the tolerance itself. This shows that the refusal above came from the one extra unit.
        spoiled.pixels[static_cast<std::size_t>(index)] = MoveChannel(exact.pixels[index], shift, tolerance);
        EXPECT_EQ(Describe(Find(screen, spoiled, tolerance)), "(21,12)")
            << "pixel " << index << " channel shift " << shift << " tolerance " << tolerance;
      }
    }
  }
}

TEST_P(FindPictureTest, OfTwoCopiesTheTopLeftMostWins) {
  struct Case {
    ImagePoint first;
    ImagePoint second;
    ImagePoint found;
  };
  // The pasted 5x4 areas do not overlap in any case. In the last one 14 + 4 = 18 and 25 + 5 = 30,
  // so the second copy touches the bottom right corner of the 30x18 screen.
  const Case cases[] = {
      {{20, 5}, {3, 10}, {20, 5}},   // the upper one, though further right
      {{20, 5}, {3, 5}, {3, 5}},     // on the same row, the left one
      {{0, 14}, {25, 14}, {0, 14}},  // at both ends of the last row a picture fits in
  };
  const PixelImage picture = NoiseImage(5, 4, 5);
  for (const Case& c : cases) {
    PixelImage screen = NoiseImage(30, 18, 6);
    // The copy named first is pasted last, so paste order and list order differ and neither can
    // explain which copy is reported.
    PasteImage(screen, picture, c.second.x, c.second.y);
    PasteImage(screen, picture, c.first.x, c.first.y);
    EXPECT_EQ(Describe(Find(screen, picture, 0)), Describe(c.found))
        << Describe(c.first) << " and " << Describe(c.second);
  }
}

// A tolerance of 255 accepts any colour, which leaves size as the sole reason for a refusal. The
// three pictures are too wide, too high and both. A picture of exactly the screen's size has one
// possible place, (0,0).
TEST_P(FindPictureTest, PictureLargerThanTheScreenIsNeverFound) {
  const PixelImage screen = NoiseImage(9, 20, 7);
  EXPECT_EQ(Describe(Find(screen, NoiseImage(10, 5, 8), 255)), "none");
  EXPECT_EQ(Describe(Find(screen, NoiseImage(5, 21, 8), 255)), "none");
  EXPECT_EQ(Describe(Find(screen, NoiseImage(10, 21, 8), 255)), "none");
  EXPECT_EQ(Describe(Find(screen, screen, 0)), "(0,0)");
}

TEST_P(FindPictureTest, OnePixelPictureFindsTheFirstPixelOfItsColour) {
  PixelImage screen = SolidImage(13, 6, 0x101010);
  // The index is row * width + column, so the three pixels lie at (2,5), (12,4) and (11,4). Row 4
  // comes before row 5, although (2,5) is much further left.
  screen.pixels[5 * 13 + 2] = 0xFE0102;
  screen.pixels[4 * 13 + 12] = 0xFE0102;
  // Each channel is one unit from 0xFE0102. At tolerance 0 it is passed over and (12,4) is found,
  // at tolerance 1 it fits and comes first.
  screen.pixels[4 * 13 + 11] = 0xFD0203;
  EXPECT_EQ(Describe(Find(screen, SolidImage(1, 1, 0xFE0102), 0)), "(12,4)");
  EXPECT_EQ(Describe(Find(screen, SolidImage(1, 1, 0xFE0102), 1)), "(11,4)");
  EXPECT_EQ(Describe(Find(screen, SolidImage(1, 1, 0x00FF00), 0)), "none");
}

// The images are of one colour and the tolerance is 255, so any pixel comparison that took place
// would fit. A result of "none" must therefore come from the checks on size and pixel count.
TEST_P(FindPictureTest, EmptyOrMalformedImagesAreNeverFound) {
  const PixelImage screen = SolidImage(8, 8, 0);
  const PixelImage picture = SolidImage(2, 2, 0);
  // Says 2x2 but holds three pixels, so its size and its pixel count disagree.
  PixelImage tooFewPixels = SolidImage(2, 2, 0);
  tooFewPixels.pixels.pop_back();
  const PixelImage negative{-2, 2, {0, 0, 0, 0}};
  const struct {
    const char* what;
    PixelImage screen;
    PixelImage picture;
  } cases[] = {
      {"0x0 picture", screen, PixelImage{}},
      {"3x0 picture", screen, SolidImage(3, 0, 0)},
      {"0x0 screen", PixelImage{}, picture},
      {"both empty", PixelImage{}, PixelImage{}},
      {"picture short of pixels", screen, tooFewPixels},
      {"screen short of pixels", tooFewPixels, SolidImage(1, 1, 0)},
      {"negative width", screen, negative},
  };
  for (const auto& c : cases) EXPECT_EQ(Describe(Find(c.screen, c.picture, 255)), "none") << c.what;
}

TEST_P(FindPictureTest, AlphaBitsAreIgnoredOnBothSides) {
  PixelImage screen = NoiseImage(20, 12, 9);
  PixelImage picture = CropImage(screen, 14, 7, 6, 5);
  PixelRandom random(10);
  // The shift moves the low eight random bits into the top byte and leaves the colour alone. The
  // picture was cut out before this, and gets 0xFF there instead, so the two sides differ in most
  // top bytes.
  for (std::uint32_t& pixel : screen.pixels) pixel |= random.Next() << 24;
  for (std::uint32_t& pixel : picture.pixels) pixel |= 0xFF000000u;
  EXPECT_EQ(Describe(Find(screen, picture, 0)), "(14,7)");
  // One unit of blue in the last pixel still counts, so ignoring the top byte has not loosened the
  // colour comparison.
  picture.pixels.back() = MoveChannel(picture.pixels.back(), 0, 1);
  EXPECT_EQ(Describe(Find(screen, picture, 0)), "none");
}

// A plain screen that every position fits but for one pixel: the cases a first-pixel filter does not help
// with.
TEST_P(FindPictureTest, PlainScreenWithANearlyFittingPicture) {
  const std::uint32_t plain = 0x808080;
  PixelImage nearly = SolidImage(8, 6, plain);
  // The last pixel becomes 0x808180. The other 47 pixels fit anywhere on the plain screen, so a
  // position is turned down only at its very end.
  nearly.pixels.back() = MoveChannel(plain, 8, 1);
  PixelImage screen = SolidImage(60, 40, plain);
  EXPECT_EQ(Describe(Find(screen, nearly, 0)), "none");
  EXPECT_EQ(Describe(Find(screen, SolidImage(8, 6, plain), 0)), "(0,0)");
  // Found after every earlier position was turned down at the same pixel.
  PasteImage(screen, nearly, 50, 33);
  EXPECT_EQ(Describe(Find(screen, nearly, 0)), "(50,33)");

  // Its first pixel and the one most unlike it both fit; only a pixel in between does not.
  PixelImage decoy = SolidImage(8, 6, MoveChannel(plain, 16, 16));
  // With the tolerance of 16 the body's red 0x90 is just within reach of the screen's 0x80, and so
  // is 0x70 here. This pixel is 32 away from the first one, more than any other.
  decoy.pixels[20] = MoveChannel(plain, 16, -16);
  // Red 0x91 is 17 from the screen and so the one pixel that does not fit, yet it is just one unit
  // from the picture's first pixel and does not stand out.
  decoy.pixels[45] = MoveChannel(plain, 16, 17);
  EXPECT_EQ(Describe(Find(SolidImage(60, 40, plain), decoy, 16)), "none");
}

// Few colours make many places fit in part, which is where a filter or an early exit could go wrong.
TEST_P(FindPictureTest, AgreesWithAComparisonOfEveryPixelOnFewColourScreens) {
  PixelRandom random(11);
  // The first two colours differ by 8 in red alone. Tolerance 7 keeps them apart, 8 makes them
  // equal, and 255 makes all three equal.
  const std::array<std::uint32_t, 3> palette = {0x202020, 0x282020, 0xE0E0E0};
  int found = 0;
  for (int round = 0; round < 1500; ++round) {
    const std::int32_t width = 1 + static_cast<std::int32_t>(random.Below(70));
    const std::int32_t height = 1 + static_cast<std::int32_t>(random.Below(20));
    const PixelImage screen = testing::PaletteImage(width, height, palette, random);
    const std::int32_t pictureWidth =
        1 + static_cast<std::int32_t>(random.Below(static_cast<std::uint32_t>(width)));
    const std::int32_t pictureHeight =
        1 + static_cast<std::int32_t>(random.Below(static_cast<std::uint32_t>(height)));
    // The + 1 lets the cut reach the last column and row that still fit, and keeps the bound at 1
    // or more when the picture is as large as the screen.
    PixelImage picture = CropImage(
        screen, static_cast<std::int32_t>(random.Below(static_cast<std::uint32_t>(width - pictureWidth + 1))),
        static_cast<std::int32_t>(random.Below(static_cast<std::uint32_t>(height - pictureHeight + 1))),
        pictureWidth, pictureHeight);
    // About half of the rounds swap the cut for an independent picture, which may fit nowhere. A
    // picture that was cut out is sure to have at least one place.
    if (random.Below(2) == 0) picture = testing::PaletteImage(pictureWidth, pictureHeight, palette, random);
    const int tolerances[] = {0, 7, 8, 255};
    const int tolerance = tolerances[random.Below(4)];
    const std::optional<ImagePoint> expected = FindByEveryPixel(screen, picture, tolerance);
    found += expected ? 1 : 0;
    // ASSERT ends the test at the first disagreement, whose message names the round, both sizes
    // and the tolerance.
    ASSERT_EQ(Describe(Find(screen, picture, tolerance)), Describe(expected))
        << "round " << round << ": " << pictureWidth << "x" << pictureHeight << " in " << width << "x"
        << height << " within " << tolerance;
  }
  // Both outcomes must have come up often for the comparison to mean something.
  EXPECT_GT(found, 300);
  // With 1500 rounds the two limits mean at least 301 pictures found and at least 301 not found.
  EXPECT_LT(found, 1200);
}

// The names make a run read as Scalar or Vector instead of a number. A further kernel needs its
// own branch here, as it would otherwise be called Vector as well, and GoogleTest does not accept
// the same name twice.
INSTANTIATE_TEST_SUITE_P(Kernels, FindPictureTest,
                         ::testing::Values(MatchKernel::kScalar, MatchKernel::kVector),
                         [](const ::testing::TestParamInfo<MatchKernel>& info) {
                           return info.param == MatchKernel::kScalar ? std::string("Scalar")
                                                                     : std::string("Vector");
                         });

}  // namespace
}  // namespace tapwright
