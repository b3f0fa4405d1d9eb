#pragma once
#include <string_view>
#include <vector>

namespace tapwright {

// The pieces between separators, empty ones included; text without a separator is one piece.
std::vector<std::string_view> SplitText(std::string_view text, std::string_view separator);

}  // namespace tapwright
