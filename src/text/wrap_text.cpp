/*
 * Splits text at its own line breaks, then cuts a line that is too wide piece by piece until the
 * rest fits. WrapText finds the breaks, and WrapLine appends the pieces to one shared list. Cuts
 * fall on offsets from CharacterStarts, so a valid UTF-8 character is not split.
 */
#include "text/wrap_text.h"

#include <algorithm>

#include "text/utf8_text.h"

namespace tapwright {
namespace {

// Breaking right after one of these reads naturally.
bool BreaksAfter(char32_t ch) {
  return ch == U' ' || ch == U'、' || ch == U'。' || ch == U'，' || ch == U'：' || ch == U':' ||
         ch == U'）' || ch == U'」' || ch == U'』' || ch == U')';
}

// A line that starts with one of these looks cut off from the line before.
bool NeverStartsALine(char32_t ch) {
  return ch == U'、' || ch == U'。' || ch == U'，' || ch == U'）' || ch == U'」' || ch == U'』' || ch == U')';
}

// Where the characters of text start, and its end.
std::vector<std::size_t> CharacterStarts(std::string_view text) {
  std::vector<std::size_t> starts;
  for (std::size_t pos = 0; pos < text.size();) {
    starts.push_back(pos);
    NextCharacter(text, pos);
  }
  starts.push_back(text.size());
  return starts;
}

char32_t CharacterAt(std::string_view text, std::size_t pos) { return NextCharacter(text, pos); }

void WrapLine(std::string_view line, std::int32_t width, const TextWidth& widthOf,
              std::vector<std::string>& lines) {
  line = TrimLeadingSpaces(line);
  while (true) {
    if (line.empty() || widthOf(line) <= width) {
      lines.emplace_back(line);
      return;
    }
    const std::vector<std::size_t> starts = CharacterStarts(line);
    // The most characters that fit, at least one.
    std::size_t fit = 1;
    while (fit + 1 < starts.size() && widthOf(line.substr(0, starts[fit + 1])) <= width) ++fit;
    // Walks back from the last character that fits to a break mark. With one unit a character and
    // width 4, "ab cdef" has fit 4, cut drops to 3, and the lines are "ab" and "cdef".
    std::size_t cut = fit;
    while (cut >= 1 && !BreaksAfter(CharacterAt(line, starts[cut - 1]))) --cut;
    if (cut == 0) {
      // The bound of 1 leaves each pass a character to take, and stops a one-character line from
      // being read at its end.
      cut = fit;
      while (cut > 1 && NeverStartsALine(CharacterAt(line, starts[cut]))) --cut;
    }
    std::string_view head = line.substr(0, starts[cut]);
    while (head.ends_with(' ')) head.remove_suffix(1);
    lines.emplace_back(head);
    line = TrimLeadingSpaces(line.substr(starts[cut]));
    // Only blanks were left after the cut, so they add no empty line.
    if (line.empty()) return;
  }
}

}  // namespace

std::vector<std::string> WrapText(std::string_view text, std::int32_t width, const TextWidth& widthOf) {
  std::vector<std::string> lines;
  while (true) {
    const std::size_t end = std::min(text.find('\r'), text.find('\n'));
    WrapLine(text.substr(0, end), width, widthOf, lines);
    if (end == std::string_view::npos) return lines;
    text.remove_prefix(end + (text.substr(end).starts_with("\r\n") ? 2 : 1));
  }
}

}  // namespace tapwright
