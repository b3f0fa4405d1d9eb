#include "editing/editor_geometry.h"

#include <algorithm>

namespace tapwright {
namespace {

int DigitCount(std::int32_t n) {
  int digits = 1;
  for (; n >= 10; n /= 10) ++digits;
  return digits;
}

// Gap between a line number and the text.
constexpr int kNumberGap = 3;

}  // namespace

std::vector<GutterNumber> GutterNumbers(const GutterLayout& layout) {
  std::vector<GutterNumber> numbers;
  const std::int32_t lineCount = std::max<std::int32_t>(layout.lineCount, 1);
  const std::int32_t first = std::max<std::int32_t>(layout.firstLine, 0);
  // Added in 64 bits so a large row count cannot overflow. With first 10, 3 rows and 12 lines,
  // last is 12 and the numbers are 11 and 12.
  const std::int32_t last = std::min<std::int64_t>(lineCount, std::int64_t{first} + layout.visibleRows);
  for (std::int32_t n = first + 1; n <= last; ++n) {
    // With textLeft 50 and 8-pixel cells, number 12 starts at 50 - 8 * 3 - 3 = 23.
    const int x = layout.textLeft - layout.cellWidth * (DigitCount(n) + 1) - kNumberGap;
    const int y = layout.firstRowTop + (n - 1 - first) * layout.lineHeight;
    numbers.push_back({n, {x, y}});
  }
  return numbers;
}

std::int32_t LineAtY(const GutterLayout& layout, int y) {
  if (layout.lineHeight <= 0) return 0;
  // With 16-pixel lines, offsets -1 to -16 give row -1 and -17 gives row -2.
  const int offset = y - layout.firstRowTop;
  // Rounded down also above the first row.
  const std::int64_t rows =
      offset >= 0 ? offset / layout.lineHeight : -((-offset + layout.lineHeight - 1) / layout.lineHeight);
  return static_cast<std::int32_t>(
      std::clamp<std::int64_t>(layout.firstLine + rows, 0, std::max(layout.lineCount, 1) - 1));
}

std::vector<GutterMark> GutterMarks(const GutterLayout& layout, const std::vector<LineMark>& marks) {
  std::vector<GutterMark> shown;
  const std::int32_t first = std::max<std::int32_t>(layout.firstLine, 0);
  const std::int64_t end = std::min<std::int64_t>(std::max<std::int32_t>(layout.lineCount, 1),
                                                  std::int64_t{first} + layout.visibleRows);
  // One pixel clear of the edge line, which stands 2 pixels left of the text, and of the number's cell.
  const int right = layout.textLeft - kNumberGap;
  const int width = std::max(std::min(layout.cellWidth - 2, layout.textLeft - 4), 1);
  const int inset = layout.lineHeight / 6;
  auto mark = std::lower_bound(marks.begin(), marks.end(), first,
                               [](const LineMark& m, std::int32_t line) { return m.line < line; });
  for (; mark != marks.end() && mark->line < end; ++mark) {
    const int top = layout.firstRowTop + (mark->line - first) * layout.lineHeight;
    shown.push_back({mark->kind, {right - width, top + inset, right, top + layout.lineHeight - inset}});
  }
  return shown;
}

int GutterWidth(int baseWidth, std::int32_t lineCount, int cellWidth) {
  // The number stays one cell and the gap away from the text, and keeps one pixel free on its left.
  return std::max(baseWidth,
                  cellWidth * (DigitCount(std::max<std::int32_t>(lineCount, 1)) + 1) + kNumberGap + 1);
}

std::vector<RulerTick> RulerTicks(const RulerLayout& layout) {
  std::vector<RulerTick> ticks;
  // A step of zero would keep the loop below from ending.
  if (layout.cellWidth <= 0) return ticks;
  const int scroll = std::max(layout.scrollX, 0);
  std::int32_t column = scroll / layout.cellWidth;
  // Scrolled by 25 pixels with 10-pixel cells, the first tick is column 2, 5 pixels left of
  // textLeft.
  const int x0 = layout.textLeft - scroll % layout.cellWidth;
  for (int x = x0; x <= layout.textRight; x += layout.cellWidth, ++column) {
    RulerTick tick{.x = x, .column = column};
    // Tested before 5, since every multiple of 10 is also one of 5.
    if (column % 10 == 0) {
      tick.kind = TickKind::kTenth;
      tick.top = layout.bandHeight / 16;
    } else if (column % 5 == 0) {
      tick.kind = TickKind::kFifth;
      tick.top = layout.bandHeight / 2;
    } else {
      tick.kind = TickKind::kColumn;
      tick.top = layout.bandHeight * 3 / 4;
    }
    ticks.push_back(tick);
  }
  return ticks;
}

PixelPoint CaretCell(const CaretInput& input) {
  switch (input.place) {
    case CaretPlace::kEndOfEmptyText: return input.lineOrigin;
    case CaretPlace::kEndAfterCharacter: return {input.position.x + input.previousWidth, input.position.y};
    case CaretPlace::kEndAfterLineBreak: return {input.lineOrigin.x, input.position.y + input.lineHeight};
    case CaretPlace::kInsideText: break;
  }
  return input.position;
}

}  // namespace tapwright
