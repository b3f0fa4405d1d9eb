#pragma once
#include <string>
#include <string_view>

namespace tapwright {

// The full-width forms of the ASCII characters (digits, letters, signs) and the ideographic space become
// their half-width forms; every other character stays as it is.
std::string ToHalfWidth(std::string_view text);

}  // namespace tapwright
