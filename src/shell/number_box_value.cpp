#include "shell/number_box_value.h"

#include <algorithm>
#include <optional>

namespace tapwright {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// A whole number with an optional sign and blanks around it; digits beyond 32 bits saturate, which keeps
// them beyond every range.
std::optional<std::int64_t> WholeNumber(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  bool negative = false;
  if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  if (text.empty()) return std::nullopt;
  constexpr std::int64_t kBeyond = std::int64_t{1} << 32;
  std::int64_t value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    // Capping at each digit keeps the next multiplication inside 64 bits, while the loop still
    // runs on to reject a later non-digit, as in 99999999999x.
    value = std::min(value * 10 + (c - '0'), kBeyond);
  }
  return negative ? -value : value;
}

}  // namespace

std::string NumberInRange(std::string_view typed, NumberRange range) {
  return std::to_string(WholeNumberInRange(typed, range).value_or(range.lowest));
}

std::optional<std::int32_t> WholeNumberInRange(std::string_view typed, NumberRange range) {
  const std::optional<std::int64_t> value = WholeNumber(typed);
  if (!value) return std::nullopt;
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(*value, range.lowest, range.highest));
}

std::int32_t DigitsOf(NumberRange range) {
  std::int32_t digits = 1;
  // For 9999 the rest goes 999, 99, 9, giving four digits; a highest value below 10 gives one.
  for (std::int32_t rest = range.highest; rest >= 10; rest /= 10) ++digits;
  return digits;
}

}  // namespace tapwright
