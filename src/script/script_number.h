#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

namespace tapwright {

// A decimal number as scripts write it: optional blanks, optional sign, digits with an optional decimal point
// and fraction, optional exponent, optional blanks.
bool IsScriptNumber(std::string_view text);
std::optional<double> ParseScriptNumber(std::string_view text);

// Rounds to the nearest integer, halves to even; out of range throws ScriptError.
std::int32_t ToInt32(double value);
std::int16_t ToInt16(double value);

// Parses and converts; text that is not a number throws ScriptError as well.
std::int32_t ScriptNumberToInt32(std::string_view text);
std::int16_t ScriptNumberToInt16(std::string_view text);

}  // namespace tapwright
