#include "script/script_number.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

#include "script/script_error.h"
#include "text/utf8_text.h"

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

ScriptError NotANumber(std::string_view text) {
  if (text.empty()) return ScriptError("数値がありません");
  return ScriptError("数値ではありません: 「" + std::string(text) + "」");
}

// written: the number as the script wrote it, for the message.
template <typename Int>
Int RoundToInteger(double value, std::string_view written) {
  // nearbyint in the default rounding mode rounds halves to even.
  const double rounded = std::nearbyint(value);
  if (!(rounded >= static_cast<double>(std::numeric_limits<Int>::min()) &&
        rounded <= static_cast<double>(std::numeric_limits<Int>::max()))) {
    throw ScriptError("数値が範囲を超えています: 「" + std::string(TrimSpaces(written)) + "」");
  }
  return static_cast<Int>(rounded);
}

template <typename Int>
Int RoundToInteger(double value) {
  std::array<char, 32> text{};
  const auto end = std::to_chars(text.data(), text.data() + text.size(), value).ptr;
  return RoundToInteger<Int>(value,
                             std::string_view(text.data(), static_cast<std::size_t>(end - text.data())));
}

template <typename Int>
Int ScriptNumberToInteger(std::string_view text) {
  const auto value = ParseScriptNumber(text);
  if (!value) throw NotANumber(TrimSpaces(text));
  return RoundToInteger<Int>(*value, text);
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

std::int32_t ScriptNumberToInt32(std::string_view text) { return ScriptNumberToInteger<std::int32_t>(text); }
std::int16_t ScriptNumberToInt16(std::string_view text) { return ScriptNumberToInteger<std::int16_t>(text); }

}  // namespace tapwright
