#pragma once
#include <cstdint>
#include <vector>

namespace tapwright {

// A picture or a piece of the screen: rows from the top, each pixel 0x00RRGGBB (any alpha is dropped on
// load).
struct PixelImage {
  std::int32_t width = 0;
  std::int32_t height = 0;
  std::vector<std::uint32_t> pixels;

  std::uint32_t At(std::int32_t x, std::int32_t y) const {
    return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                  static_cast<std::size_t>(x)];
  }
};

}  // namespace tapwright
