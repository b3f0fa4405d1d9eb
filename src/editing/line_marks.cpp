/*
 * Finds a line's mark by binary search, which needs the marks sorted by ascending line, and words
 * a mark for the status bar.
 */
#include "editing/line_marks.h"

#include <algorithm>

namespace tapwright {

const LineMark* MarkOfLine(const std::vector<LineMark>& marks, std::int32_t line) {
  const auto found = std::lower_bound(marks.begin(), marks.end(), line,
                                      [](const LineMark& mark, std::int32_t l) { return mark.line < l; });
  return found != marks.end() && found->line == line ? &*found : nullptr;
}

std::string MarkStatusText(const LineMark& mark) {
  // Widened before the 1 is added, so the largest line cannot overflow.
  return std::to_string(std::int64_t{mark.line} + 1) + " 行目: " + mark.reason;
}

}  // namespace tapwright
