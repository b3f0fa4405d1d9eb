#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "settings/setting_keys.h"

namespace tapwright {

// The values a number box of the main window takes, both ends included.
struct NumberRange {
  std::int32_t lowest = 0;
  std::int32_t highest = 0;
};

inline constexpr NumberRange kRepeatCountRange = {0, 9999};
inline constexpr NumberRange kIntervalRange = {1, 9999};
inline constexpr NumberRange kSpeedRange = {setting::kSpeed.lowest, setting::kSpeed.highest};

// What a box shows once it loses the focus: a whole number beyond the range becomes the nearer end, a box
// that holds no whole number (empty, a fraction, a word) the lowest value, and leading zeros go.
std::string NumberInRange(std::string_view typed, NumberRange range);
// The whole number typed, brought into the range as above; nothing when it is no whole number.
std::optional<std::int32_t> WholeNumberInRange(std::string_view typed, NumberRange range);

// How many digits the highest value has: the most a user can type into the box.
std::int32_t DigitsOf(NumberRange range);

}  // namespace tapwright
