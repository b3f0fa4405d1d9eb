#include "editing/line_insertion.h"

#include <algorithm>

#include "text/utf8_text.h"

namespace tapwright {
namespace {

constexpr std::u32string_view kBreak = U"\r\n";
constexpr std::string_view kLineBreak = "\r\n";

// The start of the line that holds the position.
std::size_t LineStart(std::u32string_view text, std::size_t pos) {
  if (pos < kBreak.size()) return 0;
  const std::size_t at = text.rfind(kBreak, pos - kBreak.size());
  return at == std::u32string_view::npos ? 0 : at + kBreak.size();
}

// The end of the line that holds the position, before its line break.
std::size_t LineEnd(std::u32string_view text, std::size_t pos) {
  return std::min(text.find(kBreak, pos), text.size());
}

struct Range {
  std::size_t start = 0;
  std::size_t end = 0;
};

Range ClampedRange(std::u32string_view text, const TextSelection& selection) {
  const std::size_t start =
      static_cast<std::size_t>(std::clamp<std::int64_t>(selection.start, 0, std::ssize(text)));
  const std::size_t end = start + static_cast<std::size_t>(std::clamp<std::int64_t>(
                                      selection.length, 0, std::ssize(text) - start));
  return {start, end};
}

std::string_view WithoutFinalBreak(std::string_view lines) {
  return lines.ends_with(kLineBreak) ? lines.substr(0, lines.size() - kLineBreak.size()) : lines;
}

TextEdit EditOf(Range range, std::string replacement) {
  return {static_cast<std::int64_t>(range.start), static_cast<std::int64_t>(range.end - range.start),
          std::move(replacement)};
}

}  // namespace

TextEdit OwnLinesEdit(std::string_view text, const TextSelection& selection, std::string_view lines) {
  const std::u32string all = DecodeUtf8(text);
  Range range = ClampedRange(all, selection);
  if (range.start == range.end) {
    const std::size_t end = LineEnd(all, range.start);
    // A caret on a line with text: the lines go after it.
    if (LineStart(all, range.start) != end) range = {end, end};
  }
  const std::string_view body = WithoutFinalBreak(lines);
  std::string replacement;
  if (range.start != LineStart(all, range.start)) replacement += kLineBreak;
  if (LineEnd(all, range.end) != range.end) {
    // What stays of the line after the range goes on a line of its own.
    replacement += body;
    replacement += kLineBreak;
  } else if (range.end == all.size()) {
    replacement += lines;
  } else {
    replacement += body;
  }
  return EditOf(range, std::move(replacement));
}

TextEdit WrapLinesEdit(std::string_view text, const TextSelection& selection, std::string_view opening,
                       std::string_view closing) {
  if (selection.length <= 0) {
    return OwnLinesEdit(
        text, selection,
        std::string(opening) + std::string(kLineBreak) + std::string(closing) + std::string(kLineBreak));
  }
  const std::u32string all = DecodeUtf8(text);
  const Range selected = ClampedRange(all, selection);
  // A selection that ends at the start of a line, as one made in the gutter does, leaves that line out.
  std::size_t last = selected.end;
  if (last > selected.start && last >= kBreak.size() && LineStart(all, last) == last) last -= kBreak.size();
  const Range lines{LineStart(all, selected.start), LineEnd(all, last)};
  std::string replacement(opening);
  replacement += kLineBreak;
  replacement += EncodeUtf8(std::u32string_view(all).substr(lines.start, lines.end - lines.start));
  replacement += kLineBreak;
  replacement += closing;
  return EditOf(lines, std::move(replacement));
}

}  // namespace tapwright
