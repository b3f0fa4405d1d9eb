#pragma once
#include <algorithm>
#include <cstdint>

#include "platform/pixel_image.h"
#include "support/pixel_pictures.h"

// Full-HD screens and 64x64 pictures for the picture search benchmarks, the same for every search engine.
namespace tapwright::bench {

inline constexpr std::int32_t kScreenWidth = 1920;
inline constexpr std::int32_t kScreenHeight = 1080;
inline constexpr std::int32_t kPictureSize = 64;
// Near the end of the search: the last rows a picture fits in.
inline constexpr std::int32_t kPresentX = 1800;
inline constexpr std::int32_t kPresentY = 1010;

inline void FillRect(PixelImage& image, std::int32_t left, std::int32_t top, std::int32_t width,
                     std::int32_t height, std::uint32_t colour) {
  for (std::int32_t y = top; y < top + height; ++y) {
    std::fill_n(image.pixels.begin() + y * image.width + left, width, colour);
  }
}

// Runs of dark pixels on a light ground, as lines of text leave them.
inline void FillText(PixelImage& image, std::int32_t left, std::int32_t top, std::int32_t width,
                     std::int32_t height, testing::PixelRandom& random) {
  for (std::int32_t y = top; y < top + height; ++y) {
    if (y % 16 >= 11) continue;
    for (std::int32_t x = left; x < left + width; ++x) {
      if (random.Below(3) == 0) image.pixels[y * image.width + x] = 0x101010 + random.Below(0x30) * 0x010101;
    }
  }
}

// A desktop of flat colour with windows on it: title bars, light client areas, text. A picture's first pixel
// fits at very many places of such a screen.
inline const PixelImage& DesktopScreen() {
  static const PixelImage screen = [] {
    PixelImage image = testing::SolidImage(kScreenWidth, kScreenHeight, 0x3A6EA5);
    testing::PixelRandom random(1);
    struct Window {
      std::int32_t left, top, width, height;
    };
    const Window windows[] = {
        {40, 30, 900, 640}, {700, 200, 1000, 700}, {1500, 600, 420, 480}, {100, 700, 600, 380}};
    for (const Window& w : windows) {
      FillRect(image, w.left, w.top, w.width, w.height, 0xF0F0F0);
      FillRect(image, w.left, w.top, w.width, 24, 0x0A246A);
      FillText(image, w.left + 8, w.top + 32, w.width - 16, w.height - 40, random);
    }
    FillRect(image, 0, kScreenHeight - 40, kScreenWidth, 40, 0xD4D0C8);
    return image;
  }();
  return screen;
}

inline const PixelImage& PresentPicture() {
  static const PixelImage picture =
      testing::CropImage(DesktopScreen(), kPresentX, kPresentY, kPictureSize, kPictureSize);
  return picture;
}

// The present picture with every channel moved by up to 16, as a picture saved from another display might be.
inline const PixelImage& ShadedPicture() {
  static const PixelImage picture = [] {
    PixelImage shaded = PresentPicture();
    testing::PixelRandom random(2);
    for (std::uint32_t& pixel : shaded.pixels) {
      std::uint32_t moved = 0;
      for (int shift : {16, 8, 0}) {
        const int value =
            static_cast<int>((pixel >> shift) & 0xFFu) + static_cast<int>(random.Below(33)) - 16;
        moved |= static_cast<std::uint32_t>(std::clamp(value, 0, 255)) << shift;
      }
      pixel = moved;
    }
    return shaded;
  }();
  return picture;
}

// The present picture with a patch in its middle that is nowhere on the screen.
inline const PixelImage& AbsentPicture() {
  static const PixelImage picture = [] {
    PixelImage absent = PresentPicture();
    testing::PasteImage(absent, testing::NoiseImage(8, 8, 3), 28, 28);
    return absent;
  }();
  return picture;
}

inline constexpr std::uint32_t kPlainColour = 0x808080;

inline const PixelImage& PlainScreen() {
  static const PixelImage screen = testing::SolidImage(kScreenWidth, kScreenHeight, kPlainColour);
  return screen;
}

// The plain screen's colour but for its last pixel, one unit outside tolerance in red.
inline PixelImage NearlyPlainPicture(int tolerance) {
  PixelImage picture = testing::SolidImage(kPictureSize, kPictureSize, kPlainColour);
  picture.pixels.back() = kPlainColour + (static_cast<std::uint32_t>(tolerance + 1) << 16);
  return picture;
}

inline const PixelImage& NearlyPlainExactPicture() {
  static const PixelImage picture = NearlyPlainPicture(0);
  return picture;
}

inline const PixelImage& NearlyPlainTolerance16Picture() {
  static const PixelImage picture = NearlyPlainPicture(16);
  return picture;
}

// Its first pixel and the pixel most unlike it both fit the plain screen within 16; one pixel in the middle
// does not.
inline const PixelImage& DecoyPicture() {
  static const PixelImage picture = [] {
    PixelImage decoy = testing::SolidImage(kPictureSize, kPictureSize, kPlainColour + (16u << 16));
    decoy.pixels[5] = kPlainColour - (16u << 16);
    decoy.pixels[decoy.pixels.size() / 2] = kPlainColour + (17u << 16);
    return decoy;
  }();
  return picture;
}

struct SearchScene {
  const char* name;
  const PixelImage& (*screen)();
  const PixelImage& (*picture)();
  int tolerance;
  bool present;
};

// The realistic cases, then the worst ones: a plain screen that nearly every position nearly fits.
inline constexpr SearchScene kSearchScenes[] = {
    {"Desktop/Absent/Exact", DesktopScreen, AbsentPicture, 0, false},
    {"Desktop/Absent/Tolerance16", DesktopScreen, AbsentPicture, 16, false},
    {"Desktop/PresentNearEnd/Exact", DesktopScreen, PresentPicture, 0, true},
    {"Desktop/PresentNearEnd/Tolerance16", DesktopScreen, ShadedPicture, 16, true},
    {"Plain/LastPixelOff/Exact", PlainScreen, NearlyPlainExactPicture, 0, false},
    {"Plain/LastPixelOff/Tolerance16", PlainScreen, NearlyPlainTolerance16Picture, 16, false},
    {"Plain/Decoy/Tolerance16", PlainScreen, DecoyPicture, 16, false},
};

}  // namespace tapwright::bench
