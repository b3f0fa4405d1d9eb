/*
 * Reads the text character by character and moves full-width forms down by one fixed offset; the
 * result never has more bytes than the input, which makes the reserved size sufficient.
 */
#include "text/half_width.h"

#include "text/utf8_text.h"

namespace tapwright {
namespace {

constexpr char32_t kFullWidthFirst = 0xFF01;  // "！"
constexpr char32_t kFullWidthLast = 0xFF5E;   // "～"
// This is 0xFEE0: U+FF21, the full-width A, minus it gives 0x41, "A".
constexpr char32_t kFullWidthOffset = 0xFF01 - 0x21;
constexpr char32_t kIdeographicSpace = 0x3000;

}  // namespace

std::string ToHalfWidth(std::string_view text) {
  std::string result;
  result.reserve(text.size());
  std::size_t pos = 0;
  while (pos < text.size()) {
    const std::size_t begin = pos;
    const char32_t ch = NextCharacter(text, pos);
    if (ch >= kFullWidthFirst && ch <= kFullWidthLast) {
      result += static_cast<char>(ch - kFullWidthOffset);
    } else if (ch == kIdeographicSpace) {
      result += ' ';
    } else {
      // Copied as bytes, so that an invalid sequence passes unchanged.
      result.append(text.substr(begin, pos - begin));
    }
  }
  return result;
}

}  // namespace tapwright
