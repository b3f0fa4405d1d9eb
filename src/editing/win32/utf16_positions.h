#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>

// The text box counts UTF-16 units; the program counts characters, a character outside the BMP being one.
namespace tapwright {

std::int64_t CharactersInUnits(std::wstring_view units);
// The number of units that the first `characters` characters take; the whole text when it has fewer.
std::size_t UnitsOfCharacters(std::wstring_view units, std::int64_t characters);

}  // namespace tapwright
