#include "editing/win32/utf16_positions.h"

namespace tapwright {
namespace {

bool IsHighSurrogate(wchar_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsLowSurrogate(wchar_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

// Units of the character at `pos`: 2 for a surrogate pair, else 1 (a lone surrogate is a character of its
// own).
std::size_t CharacterUnits(std::wstring_view units, std::size_t pos) {
  return IsHighSurrogate(units[pos]) && pos + 1 < units.size() && IsLowSurrogate(units[pos + 1]) ? 2 : 1;
}

}  // namespace

std::int64_t CharactersInUnits(std::wstring_view units) {
  std::int64_t characters = 0;
  for (std::size_t pos = 0; pos < units.size(); pos += CharacterUnits(units, pos)) ++characters;
  return characters;
}

std::size_t UnitsOfCharacters(std::wstring_view units, std::int64_t characters) {
  std::size_t pos = 0;
  for (; characters > 0 && pos < units.size(); --characters) pos += CharacterUnits(units, pos);
  return pos;
}

}  // namespace tapwright
