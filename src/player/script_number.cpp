#include "player/script_number.h"

#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

#include "player/script_error.h"

namespace tapwright {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Returns the number part without blanks and a leading '+', or nothing when the grammar does not hold.
std::optional<std::string_view> NumberBody(std::string_view text, bool& negative) {
  std::size_t begin = 0;
  std::size_t end = text.size();
  while (begin < end && text[begin] == ' ') ++begin;
  while (end > begin && text[end - 1] == ' ') --end;
  negative = false;
  if (begin < end && (text[begin] == '+' || text[begin] == '-')) {
    negative = text[begin] == '-';
    ++begin;
  }
  const std::string_view body = text.substr(begin, end - begin);
  std::size_t i = 0;
  std::size_t digits = 0;
  while (i < body.size() && IsDigit(body[i])) ++i, ++digits;
  if (i < body.size() && body[i] == '.') {
    ++i;
    while (i < body.size() && IsDigit(body[i])) ++i, ++digits;
  }
  if (digits == 0) return std::nullopt;
  if (i < body.size() && (body[i] == 'e' || body[i] == 'E')) {
    ++i;
    if (i < body.size() && (body[i] == '+' || body[i] == '-')) ++i;
    std::size_t exponentDigits = 0;
    while (i < body.size() && IsDigit(body[i])) ++i, ++exponentDigits;
    if (exponentDigits == 0) return std::nullopt;
  }
  if (i != body.size()) return std::nullopt;
  return body;
}

template <typename Int>
Int RoundToInteger(double value) {
  // nearbyint in the default rounding mode rounds halves to even.
  const double rounded = std::nearbyint(value);
  if (!(rounded >= static_cast<double>(std::numeric_limits<Int>::min()) &&
        rounded <= static_cast<double>(std::numeric_limits<Int>::max()))) {
    throw ScriptError("number out of range");
  }
  return static_cast<Int>(rounded);
}

}  // namespace

bool IsScriptNumber(std::string_view text) {
  bool negative = false;
  return NumberBody(text, negative).has_value();
}

std::optional<double> ParseScriptNumber(std::string_view text) {
  bool negative = false;
  const auto body = NumberBody(text, negative);
  if (!body) return std::nullopt;
  // The body is validated above, so strtod reads all of it; the program keeps the C locale's decimal point.
  // Overflow gives HUGE_VAL, which every conversion rejects, and underflow gives 0.
  const std::string copy(*body);
  const double value = std::strtod(copy.c_str(), nullptr);
  return negative ? -value : value;
}

std::int32_t ToInt32(double value) { return RoundToInteger<std::int32_t>(value); }
std::int16_t ToInt16(double value) { return RoundToInteger<std::int16_t>(value); }

std::int32_t ScriptNumberToInt32(std::string_view text) {
  const auto value = ParseScriptNumber(text);
  if (!value) throw ScriptError("not a number");
  return ToInt32(*value);
}

std::int16_t ScriptNumberToInt16(std::string_view text) {
  const auto value = ParseScriptNumber(text);
  if (!value) throw ScriptError("not a number");
  return ToInt16(*value);
}

}  // namespace tapwright
