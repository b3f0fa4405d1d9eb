#pragma once
#include <cstdint>
#include <optional>

#include "platform/pixel_image.h"

// Finding a picture in a grab of the screen, every pixel's red, green and blue each within a tolerance.
// The alpha byte of every pixel is ignored, so a caller that leaves it set gets the same answers.
namespace tapwright {

// A pixel position inside an image, from its top-left corner.
struct ImagePoint {
  std::int32_t x = 0;
  std::int32_t y = 0;
  friend bool operator==(const ImagePoint&, const ImagePoint&) = default;
};

// How the pixel rows are compared. Both give the same answers; kVector is the fast one, and is kScalar on a
// target without SSE2.
enum class MatchKernel { kScalar, kVector };

// True when each of red, green and blue differs by at most tolerance (clamped to 0-255; 0 is exact).
bool ColourWithin(std::uint32_t colour, std::uint32_t wanted, int tolerance);

// The top-left corner, in screen's own pixels, of the first place in row-major order where picture lies on
// screen with every pixel within tolerance (clamped to 0-255): of two copies the upper one wins, and of two
// on the same row the left one. Nothing when there is none, when picture is larger than screen in either
// direction, and when either is empty (no pixels, or not as many pixels as width x height say): an empty
// picture is never found.
std::optional<ImagePoint> FindPicture(const PixelImage& screen, const PixelImage& picture, int tolerance,
                                      MatchKernel kernel = MatchKernel::kVector);

}  // namespace tapwright
