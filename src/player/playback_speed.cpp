/*
 * Applies the playback speed to wait times and words it for the title, in integer arithmetic
 * throughout.
 */
#include "player/playback_speed.h"

namespace tapwright {

std::int64_t ScaledWaitMs(std::int32_t ms, std::int32_t speedPercent) {
  if (speedPercent == kNormalSpeedPercent || speedPercent <= 0) return ms;
  // Widened before multiplying, since ms times 100 can exceed 32 bits.
  const std::int64_t scaled = std::int64_t{ms} * kNormalSpeedPercent;
  // Halves away from zero; a negative wait stays negative and does not wait.
  const std::int64_t half = speedPercent / 2;
  // 25 ms at 200 percent: (2500 + 100) / 200 = 13, and -25 gives -13.
  return scaled >= 0 ? (scaled + half) / speedPercent : -((-scaled + half) / speedPercent);
}

std::string SpeedMark(std::int32_t speedPercent) {
  if (speedPercent == kNormalSpeedPercent) return {};
  std::string text = " ×" + std::to_string(speedPercent / kNormalSpeedPercent);
  const std::int32_t hundredths = speedPercent % kNormalSpeedPercent;
  if (hundredths != 0) {
    text += '.';
    // The tens digit is written even when 0, so 105 gives 1.05, while 150 gives 1.5.
    text += static_cast<char>('0' + hundredths / 10);
    if (hundredths % 10 != 0) text += static_cast<char>('0' + hundredths % 10);
  }
  return text;
}

}  // namespace tapwright
