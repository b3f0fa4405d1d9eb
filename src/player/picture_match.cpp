#include "player/picture_match.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdlib>

#if defined(__SSE2__) || defined(_M_X64) || (defined(_M_IX86_FP) && _M_IX86_FP >= 2)
#include <emmintrin.h>
#define TAPWRIGHT_MATCH_SSE2 1
#endif

namespace tapwright {
namespace {

// The largest of the red, green and blue differences.
int ChannelDistance(std::uint32_t a, std::uint32_t b) {
  int distance = 0;
  for (int shift = 0; shift < 24; shift += 8) {
    const int channelA = static_cast<int>((a >> shift) & 0xFFu);
    const int channelB = static_cast<int>((b >> shift) & 0xFFu);
    distance = std::max(distance, std::abs(channelA - channelB));
  }
  return distance;
}

bool HasPixels(const PixelImage& image) {
  return image.width > 0 && image.height > 0 &&
         image.pixels.size() ==
             static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height);
}

class ScalarKernel {
 public:
  static constexpr int kLanes = 1;

  explicit ScalarKernel(int tolerance) : tolerance_(tolerance) {}

  bool Within(std::uint32_t colour, std::uint32_t wanted) const {
    return ChannelDistance(colour, wanted) <= tolerance_;
  }
  // Bit i is set when the pixel at[i] is within tolerance of wanted.
  unsigned Passing(const std::uint32_t* at, std::uint32_t wanted) const {
    return Within(*at, wanted) ? 1u : 0u;
  }
  // The index of the first pixel of the row that is not within tolerance; count when all are.
  int FirstMismatch(const std::uint32_t* screen, const std::uint32_t* picture, int count) const {
    for (int i = 0; i < count; ++i) {
      if (!Within(screen[i], picture[i])) return i;
    }
    return count;
  }

 private:
  int tolerance_;
};

#ifdef TAPWRIGHT_MATCH_SSE2
class Sse2Kernel {
 public:
  static constexpr int kLanes = 4;

  // The alpha byte gets a slack of 255, so whatever it holds never counts.
  explicit Sse2Kernel(int tolerance)
      : scalar_(tolerance),
        slack_(_mm_set1_epi32(
            static_cast<int>(0xFF000000u | static_cast<std::uint32_t>(tolerance) * 0x010101u))) {}

  bool Within(std::uint32_t colour, std::uint32_t wanted) const { return scalar_.Within(colour, wanted); }
  unsigned Passing(const std::uint32_t* at, std::uint32_t wanted) const {
    return PassMask(Load(at), _mm_set1_epi32(static_cast<int>(wanted)));
  }
  int FirstMismatch(const std::uint32_t* screen, const std::uint32_t* picture, int count) const {
    int i = 0;
    for (; i + kLanes <= count; i += kLanes) {
      const unsigned pass = PassMask(Load(screen + i), Load(picture + i));
      if (pass != 0xFu) return i + std::countr_zero(~pass);
    }
    return i + scalar_.FirstMismatch(screen + i, picture + i, count - i);
  }

 private:
  static __m128i Load(const std::uint32_t* at) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
  }
  // One bit per pixel: set when every byte's difference is within its slack.
  unsigned PassMask(__m128i a, __m128i b) const {
    const __m128i difference = _mm_or_si128(_mm_subs_epu8(a, b), _mm_subs_epu8(b, a));
    const __m128i excess = _mm_subs_epu8(difference, slack_);
    const __m128i fits = _mm_cmpeq_epi32(excess, _mm_setzero_si128());
    return static_cast<unsigned>(_mm_movemask_ps(_mm_castsi128_ps(fits)));
  }

  ScalarKernel scalar_;
  __m128i slack_;
};
#endif

// A picture pixel tested at each candidate position before the full compare.
struct Probe {
  std::size_t offset = 0;  // from the candidate's top-left pixel on the screen
  std::uint32_t colour = 0;
};

// Rejects most positions with a few pixels: the first one, the one most unlike it, and the one that turned
// the last full compare down. On a plain screen every position fails at the same pixel, and that last probe
// keeps such a search as cheap as one where the first pixel never fits.
class Probes {
 public:
  Probes(const PixelImage& picture, std::size_t screenStride) : stride_(screenStride) {
    probes_[0] = {0, picture.pixels[0]};
    int farthest = 0;
    std::size_t farthestAt = 0;
    for (std::size_t i = 1; i < picture.pixels.size(); ++i) {
      const int distance = ChannelDistance(picture.pixels[i], picture.pixels[0]);
      if (distance > farthest) {
        farthest = distance;
        farthestAt = i;
      }
    }
    fixed_ = 1;
    if (farthest > 0) probes_[fixed_++] = At(picture, farthestAt);
    count_ = fixed_;
  }

  std::size_t Count() const { return count_; }
  const Probe& operator[](std::size_t i) const { return probes_[i]; }
  void RememberMismatch(const PixelImage& picture, std::size_t pictureIndex) {
    probes_[fixed_] = At(picture, pictureIndex);
    count_ = fixed_ + 1;
  }

 private:
  Probe At(const PixelImage& picture, std::size_t pictureIndex) const {
    const std::size_t width = static_cast<std::size_t>(picture.width);
    return {pictureIndex / width * stride_ + pictureIndex % width, picture.pixels[pictureIndex]};
  }

  std::size_t stride_;
  std::array<Probe, 3> probes_{};
  std::size_t fixed_ = 0;
  std::size_t count_ = 0;
};

// The picture index of the first pixel that does not fit at candidate, row by row; nothing when all fit.
template <typename Kernel>
std::optional<std::size_t> FirstMismatch(const Kernel& kernel, const std::uint32_t* candidate,
                                         std::size_t screenStride, const PixelImage& picture) {
  const std::size_t width = static_cast<std::size_t>(picture.width);
  for (std::int32_t row = 0; row < picture.height; ++row) {
    const std::uint32_t* pictureRow = picture.pixels.data() + static_cast<std::size_t>(row) * width;
    const int column = kernel.FirstMismatch(candidate + static_cast<std::size_t>(row) * screenStride,
                                            pictureRow, picture.width);
    if (column < picture.width)
      return static_cast<std::size_t>(row) * width + static_cast<std::size_t>(column);
  }
  return std::nullopt;
}

template <typename Kernel>
std::optional<ImagePoint> Search(const PixelImage& screen, const PixelImage& picture, const Kernel& kernel) {
  const std::size_t stride = static_cast<std::size_t>(screen.width);
  const std::int32_t lastX = screen.width - picture.width;
  const std::int32_t lastY = screen.height - picture.height;
  Probes probes(picture, stride);
  for (std::int32_t y = 0; y <= lastY; ++y) {
    const std::uint32_t* row = screen.pixels.data() + static_cast<std::size_t>(y) * stride;
    for (std::int32_t groupX = 0; groupX <= lastX; groupX += Kernel::kLanes) {
      const int lanes = std::min(Kernel::kLanes, lastX - groupX + 1);
      unsigned candidates = 0;
      if (lanes == Kernel::kLanes) {
        candidates = (1u << lanes) - 1;
        for (std::size_t i = 0; i < probes.Count() && candidates != 0; ++i) {
          candidates &= kernel.Passing(row + groupX + probes[i].offset, probes[i].colour);
        }
      } else {
        // The row's last few positions one by one: a whole group would read past the screen's last pixel.
        for (int lane = 0; lane < lanes; ++lane) {
          bool fits = true;
          for (std::size_t i = 0; i < probes.Count() && fits; ++i) {
            fits = kernel.Within(row[groupX + lane + probes[i].offset], probes[i].colour);
          }
          if (fits) candidates |= 1u << lane;
        }
      }
      while (candidates != 0) {
        const std::int32_t x = groupX + std::countr_zero(candidates);
        candidates &= candidates - 1;
        const std::optional<std::size_t> mismatch = FirstMismatch(kernel, row + x, stride, picture);
        if (!mismatch) return ImagePoint{x, y};
        probes.RememberMismatch(picture, *mismatch);
      }
    }
  }
  return std::nullopt;
}

}  // namespace

bool ColourWithin(std::uint32_t colour, std::uint32_t wanted, int tolerance) {
  return ChannelDistance(colour, wanted) <= std::clamp(tolerance, 0, 255);
}

std::optional<ImagePoint> FindPicture(const PixelImage& screen, const PixelImage& picture, int tolerance,
                                      MatchKernel kernel) {
  if (!HasPixels(screen) || !HasPixels(picture)) return std::nullopt;
  if (picture.width > screen.width || picture.height > screen.height) return std::nullopt;
  const int clamped = std::clamp(tolerance, 0, 255);
#ifdef TAPWRIGHT_MATCH_SSE2
  if (kernel == MatchKernel::kVector) return Search(screen, picture, Sse2Kernel(clamped));
#else
  (void)kernel;
#endif
  return Search(screen, picture, ScalarKernel(clamped));
}

}  // namespace tapwright
