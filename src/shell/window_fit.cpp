#include "shell/window_fit.h"

#include <algorithm>
#include <limits>

#include "platform/twips.h"

namespace tapwright {
namespace {

std::int64_t OverlapArea(const WindowRect& a, const WindowRect& b) {
  const std::int64_t width = std::int64_t{std::min(a.right, b.right)} - std::max(a.left, b.left);
  const std::int64_t height = std::int64_t{std::min(a.bottom, b.bottom)} - std::max(a.top, b.top);
  return width > 0 && height > 0 ? width * height : 0;
}

// How far apart the two are along one axis; 0 when they overlap on it.
std::int64_t Gap(std::int32_t low, std::int32_t high, std::int32_t otherLow, std::int32_t otherHigh) {
  if (high <= otherLow) return std::int64_t{otherLow} - high;
  if (otherHigh <= low) return std::int64_t{low} - otherHigh;
  return 0;
}

std::int64_t SquaredDistance(const WindowRect& a, const WindowRect& b) {
  const std::int64_t dx = Gap(a.left, a.right, b.left, b.right);
  const std::int64_t dy = Gap(a.top, a.bottom, b.top, b.bottom);
  return dx * dx + dy * dy;
}

const MonitorArea* NearestMonitor(const WindowRect& rect, std::span<const MonitorArea> monitors) {
  const MonitorArea* best = nullptr;
  std::int64_t bestOverlap = 0;
  for (const MonitorArea& monitor : monitors) {
    const std::int64_t overlap = OverlapArea(rect, monitor.bounds);
    if (overlap > bestOverlap) {
      best = &monitor;
      bestOverlap = overlap;
    }
  }
  if (best != nullptr) return best;
  std::int64_t bestDistance = std::numeric_limits<std::int64_t>::max();
  for (const MonitorArea& monitor : monitors) {
    const std::int64_t distance = SquaredDistance(rect, monitor.bounds);
    if (distance < bestDistance) {
      best = &monitor;
      bestDistance = distance;
    }
  }
  return best;
}

// One axis: moved in first, then cut to the area when it is longer.
void FitAxis(std::int32_t& low, std::int32_t& high, std::int32_t areaLow, std::int32_t areaHigh) {
  const std::int32_t length = std::min(high - low, areaHigh - areaLow);
  low = std::clamp(low, areaLow, areaHigh - length);
  high = low + length;
}

// The value read when it still gives these pixels, else the pixels in twips.
std::int32_t KeptTwips(std::int32_t read, std::int32_t pixels, std::uint32_t dpi) {
  return TwipsToPixels(read, dpi) == pixels ? read : PixelsToTwips(pixels, dpi);
}

}  // namespace

WindowRect FitIntoNearestWorkArea(const WindowRect& rect, std::span<const MonitorArea> monitors) {
  const MonitorArea* monitor = NearestMonitor(rect, monitors);
  if (monitor == nullptr) return rect;
  WindowRect fitted = rect;
  FitAxis(fitted.left, fitted.right, monitor->work.left, monitor->work.right);
  FitAxis(fitted.top, fitted.bottom, monitor->work.top, monitor->work.bottom);
  return fitted;
}

FormPosition UsableFormPosition(FormPosition saved) {
  if (saved.width < kMinimumRestoredWidth) saved.width = setting::kW.defaultValue;
  if (saved.height < kMinimumRestoredHeight) saved.height = setting::kH.defaultValue;
  return saved;
}

WindowRect RestoredWindowRect(const FormPosition& usable, std::uint32_t dpi,
                              std::span<const MonitorArea> monitors) {
  // Each value is converted alone: the sums are made of pixels, which stay far inside 32 bits.
  WindowRect rect;
  rect.left = TwipsToPixels(usable.left, dpi);
  rect.top = TwipsToPixels(usable.top, dpi);
  rect.right = rect.left + TwipsToPixels(usable.width, dpi);
  rect.bottom = rect.top + TwipsToPixels(usable.height, dpi);
  return FitIntoNearestWorkArea(rect, monitors);
}

FormPosition PositionToSave(FormWindowState state, const WindowRect& pixels, std::uint32_t dpi,
                            const std::optional<FormPosition>& restored) {
  const std::int32_t width = pixels.right - pixels.left;
  const std::int32_t height = pixels.bottom - pixels.top;
  if (!restored) {
    return {state, PixelsToTwips(pixels.left, dpi), PixelsToTwips(pixels.top, dpi), PixelsToTwips(width, dpi),
            PixelsToTwips(height, dpi)};
  }
  return {state, KeptTwips(restored->left, pixels.left, dpi), KeptTwips(restored->top, pixels.top, dpi),
          KeptTwips(restored->width, width, dpi), KeptTwips(restored->height, height, dpi)};
}

}  // namespace tapwright
