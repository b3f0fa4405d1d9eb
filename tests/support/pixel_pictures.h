#pragma once
#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/pixel_image.h"

// Screens and pictures made up for the matcher's tests and benchmarks.
namespace tapwright::testing {

inline PixelImage SolidImage(std::int32_t width, std::int32_t height, std::uint32_t colour) {
  PixelImage image{width, height, {}};
  image.pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), colour);
  return image;
}

// The same seed gives the same sequence on every machine.
class PixelRandom {
 public:
  explicit PixelRandom(std::uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15u + 1) {}
  std::uint32_t Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 7;
    state_ ^= state_ << 17;
    return static_cast<std::uint32_t>(state_ >> 16);
  }
  // 0 to bound - 1.
  std::uint32_t Below(std::uint32_t bound) { return Next() % bound; }

 private:
  std::uint64_t state_;
};

// Every pixel an arbitrary 0x00RRGGBB colour.
inline PixelImage NoiseImage(std::int32_t width, std::int32_t height, std::uint64_t seed) {
  PixelImage image = SolidImage(width, height, 0);
  PixelRandom random(seed);
  for (std::uint32_t& pixel : image.pixels) pixel = random.Next() & 0x00FFFFFFu;
  return image;
}

// Every pixel one of palette's colours: pictures cut from such a screen fit in part at many places.
inline PixelImage PaletteImage(std::int32_t width, std::int32_t height,
                               std::span<const std::uint32_t> palette, PixelRandom& random) {
  PixelImage image = SolidImage(width, height, 0);
  for (std::uint32_t& pixel : image.pixels)
    pixel = palette[random.Below(static_cast<std::uint32_t>(palette.size()))];
  return image;
}

inline void PasteImage(PixelImage& onto, const PixelImage& picture, std::int32_t left, std::int32_t top) {
  for (std::int32_t y = 0; y < picture.height; ++y) {
    for (std::int32_t x = 0; x < picture.width; ++x) {
      onto.pixels[static_cast<std::size_t>(top + y) * static_cast<std::size_t>(onto.width) +
                  static_cast<std::size_t>(left + x)] = picture.At(x, y);
    }
  }
}

inline PixelImage CropImage(const PixelImage& from, std::int32_t left, std::int32_t top, std::int32_t width,
                            std::int32_t height) {
  PixelImage piece = SolidImage(width, height, 0);
  for (std::int32_t y = 0; y < height; ++y) {
    for (std::int32_t x = 0; x < width; ++x) {
      piece.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                   static_cast<std::size_t>(x)] = from.At(left + x, top + y);
    }
  }
  return piece;
}

}  // namespace tapwright::testing
