#pragma once
#include <string_view>
#include <vector>

namespace tapwright {

// The pieces between separators, empty ones included; text without a separator is one piece.
std::vector<std::string_view> SplitText(std::string_view text, std::string_view separator);

// The text up to its first CR or LF: what of another program's text fits on one script line.
std::string_view FirstLine(std::string_view text);

}  // namespace tapwright
