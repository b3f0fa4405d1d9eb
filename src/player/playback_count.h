#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

namespace tapwright {

// A script whose first four characters are "loop", in any letter case, carries its own repeat count.
bool StartsWithLoopLine(std::string_view script);

// The count of such a first line: the text after "loop" up to its line break, a number that may have blanks
// around it, rounded half to even. nullopt when that text is no 32-bit number or the script has no line
// break.
std::optional<std::int32_t> LoopLineCount(std::string_view script);

// The repeat-count box as a count: a number rounded half to even. Anything else, a number beyond 32 bits
// included, gives 0: nothing runs rather than a guessed count.
std::int32_t RepeatBoxCount(std::string_view box);

}  // namespace tapwright
