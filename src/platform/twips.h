#pragma once
#include <cmath>
#include <cstdint>

namespace tapwright {

// Window geometry is kept in twips (1/1440 inch) so a layout looks the same at every display scale.
inline constexpr std::int32_t kTwipsPerInch = 1440;

inline std::int32_t TwipsToPixels(double twips, std::uint32_t dpi) {
  return static_cast<std::int32_t>(std::lround(twips * dpi / kTwipsPerInch));
}

inline std::int32_t PixelsToTwips(std::int32_t pixels, std::uint32_t dpi) {
  if (dpi == 0) return 0;
  return static_cast<std::int32_t>(std::lround(static_cast<double>(pixels) * kTwipsPerInch / dpi));
}

}  // namespace tapwright
