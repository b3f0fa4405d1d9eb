#pragma once
#include <cstdint>

namespace tapwright {

// The bits of the shift state a key or mouse event carries. Only the hotkey box reports a held Win key, with
// the fourth.
inline constexpr std::int32_t kShiftStateShift = 1;
inline constexpr std::int32_t kShiftStateCtrl = 2;
inline constexpr std::int32_t kShiftStateAlt = 4;
inline constexpr std::int32_t kShiftStateWin = 8;

}  // namespace tapwright
