#pragma once
#include <cstdint>
#include <string>

namespace tapwright {

// The speed at which every wait takes the time its line gives.
inline constexpr std::int32_t kNormalSpeedPercent = 100;

// The milliseconds a wait line of ms waits at this speed, before the line's own overhead is taken off: ms
// divided by the speed, rounded to the nearest millisecond.
std::int64_t ScaledWaitMs(std::int32_t ms, std::int32_t speedPercent);

// What the title adds while a playback runs at this speed: "" at the normal speed, else " ×" and the factor
// with up to two decimals (" ×2", " ×0.5", " ×1.25").
std::string SpeedMark(std::int32_t speedPercent);

}  // namespace tapwright
