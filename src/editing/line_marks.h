#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace tapwright {

// How a line of the script would play, as the gutter marks it: red for a line that fails when it is reached,
// yellow for one that plays but is probably not what was meant.
enum class LineMarkKind : std::uint8_t { kDoubtful, kFails };

struct LineMark {
  // 0-based line of the editor's text.
  std::int32_t line = 0;
  LineMarkKind kind = LineMarkKind::kDoubtful;
  // Why, in words for the status bar.
  std::string reason;
  friend bool operator==(const LineMark&, const LineMark&) = default;
};

// The mark of a line among marks in line order; nullptr when the line has none.
const LineMark* MarkOfLine(const std::vector<LineMark>& marks, std::int32_t line);

// "3 行目: <reason>" for the status bar, with the line counted from 1 as the gutter shows it.
std::string MarkStatusText(const LineMark& mark);

}  // namespace tapwright
