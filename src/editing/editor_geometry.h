#pragma once
#include <cstdint>
#include <vector>

#include "editing/line_marks.h"

// Where the script editor draws its line numbers, its column ruler and the two caret markers. Pixels
// throughout; x and y are in the coordinates of the surface that holds the text box, unless a member says
// otherwise.
namespace tapwright {

struct PixelPoint {
  int x = 0;
  int y = 0;
  friend bool operator==(const PixelPoint&, const PixelPoint&) = default;
};

struct GutterLayout {
  // 0-based index of the first visible line and the number of lines of the text (an empty text has one).
  std::int32_t firstLine = 0;
  std::int32_t lineCount = 1;
  // Rows of text that fit in the text box, a partly visible last row included.
  std::int32_t visibleRows = 0;
  // Left edge of the text box, and the y of the first visible line's top.
  int textLeft = 0;
  int firstRowTop = 0;
  int cellWidth = 0;
  int lineHeight = 0;
};

struct GutterNumber {
  std::int32_t number = 0;
  // Top-left corner of the number's text: right-aligned one cell and 3 pixels left of the text box.
  PixelPoint at;
  friend bool operator==(const GutterNumber&, const GutterNumber&) = default;
};

// The 1-based numbers of the visible lines, one per row from the first visible line, none past the last line.
std::vector<GutterNumber> GutterNumbers(const GutterLayout& layout);

// The 0-based line whose row holds the y (relative to the text box's top), clamped to the lines of the text.
std::int32_t LineAtY(const GutterLayout& layout, int y);

// A mark's rectangle, right and bottom exclusive.
struct MarkRect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  friend bool operator==(const MarkRect&, const MarkRect&) = default;
};

struct GutterMark {
  LineMarkKind kind = LineMarkKind::kDoubtful;
  MarkRect rect;
  friend bool operator==(const GutterMark&, const GutterMark&) = default;
};

// Where the marks of the visible lines are drawn: a bar in the cell between a line's number and the edge
// before the text, so the number stays whole. Without line numbers the gutter is a narrow strip that holds
// only the marks, in the same place before the edge. marks are in line order.
std::vector<GutterMark> GutterMarks(const GutterLayout& layout, const std::vector<LineMark>& marks);

// The gutter's width: at least the base width, and wide enough for the largest number of the text so that
// long texts and large fonts do not cut their line numbers.
int GutterWidth(int baseWidth, std::int32_t lineCount, int cellWidth);

enum class TickKind {
  kColumn,  // every column: short
  kFifth,   // every 5th column: longer
  kTenth,   // every 10th column: full height, with the column number
};

struct RulerLayout {
  // Left edge of column 0 when the text is not scrolled, and the right end of the visible text.
  int textLeft = 0;
  int textRight = 0;
  // Horizontal scroll position of the text in pixels.
  int scrollX = 0;
  int cellWidth = 0;
  // Height of the ruler band; the ticks end at its bottom.
  int bandHeight = 0;
};

struct RulerTick {
  int x = 0;
  // Where the tick's line begins; it runs down to the band's bottom.
  int top = 0;
  TickKind kind = TickKind::kColumn;
  // 0-based display column the tick stands at (a full-width character takes two).
  std::int32_t column = 0;
  friend bool operator==(const RulerTick&, const RulerTick&) = default;
};

// One tick per visible column, the first one shifted left by the part of a column that is scrolled out.
std::vector<RulerTick> RulerTicks(const RulerLayout& layout);

// Where the caret is, as the text box reports it.
enum class CaretPlace {
  kInsideText,         // before a character: `position` is that character's cell
  kEndOfEmptyText,     // nothing to measure
  kEndAfterCharacter,  // after a last character that is not a line break: `position` is that character's cell
  kEndAfterLineBreak,  // on the empty line after a final CR LF: `position` is the LF's cell
};

struct CaretInput {
  CaretPlace place = CaretPlace::kInsideText;
  // In the text box's client coordinates.
  PixelPoint position;
  // Client x of column 0 of every line (the text's left margin minus the horizontal scroll) and the client y
  // of the first visible line's top.
  PixelPoint lineOrigin;
  // Width of the last character before the caret (kEndAfterCharacter): one cell, two for a full-width one.
  int previousWidth = 0;
  int lineHeight = 0;
};

// The top-left corner of the caret's cell in the text box's client coordinates; a negative coordinate means
// the cell is scrolled out of sight on that axis.
PixelPoint CaretCell(const CaretInput& input);

}  // namespace tapwright
