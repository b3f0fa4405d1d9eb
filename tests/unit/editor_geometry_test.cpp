#include "editing/editor_geometry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tapwright {
namespace {

constexpr int kCell = 6;
constexpr int kLine = 12;
constexpr int kLeft = 40;
// The first row is passed as kTop + 1, so rows of 12 pixels start at 17, 29, 41 and 53.
constexpr int kTop = 16;

// Drops the positions, so that the next test compares line numbers alone.
std::vector<std::int32_t> Numbers(const std::vector<GutterNumber>& drawn) {
  std::vector<std::int32_t> numbers;
  for (const GutterNumber& n : drawn) numbers.push_back(n.number);
  return numbers;
}

TEST(GutterNumbers, StartAtTheFirstVisibleLineAndStopAfterTheLastLine) {
  struct Case {
    const char* what;
    std::int32_t firstLine;
    std::int32_t lineCount;
    std::int32_t visibleRows;
    std::vector<std::int32_t> numbers;
  };
  const std::vector<Case> cases = {
      {"top of a long text", 0, 500, 4, {1, 2, 3, 4}},
      {"scrolled to line 38", 37, 500, 3, {38, 39, 40}},
      {"text shorter than the box", 0, 2, 10, {1, 2}},
      {"scrolled near the end", 37, 39, 10, {38, 39}},
      {"empty text shows 1", 0, 0, 10, {1}},
      {"line numbers past 65,535", 99998, 100000, 10, {99999, 100000}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto drawn = GutterNumbers({.firstLine = c.firstLine,
                                      .lineCount = c.lineCount,
                                      .visibleRows = c.visibleRows,
                                      .textLeft = kLeft,
                                      .firstRowTop = kTop + 1,
                                      .cellWidth = kCell,
                                      .lineHeight = kLine});
    EXPECT_EQ(Numbers(drawn), c.numbers);
  }
}

TEST(GutterMarks, OnlyTheVisibleMarkedLinesBetweenTheNumberAndTheText) {
  const std::vector<LineMark> marks = {{.line = 3, .kind = LineMarkKind::kFails},
                                       {.line = 8, .kind = LineMarkKind::kDoubtful},
                                       {.line = 10, .kind = LineMarkKind::kFails},
                                       {.line = 12, .kind = LineMarkKind::kFails}};
  const GutterLayout layout{.firstLine = 7,
                            .lineCount = 11,
                            .visibleRows = 5,
                            .textLeft = kLeft,
                            .firstRowTop = kTop + 1,
                            .cellWidth = kCell,
                            .lineHeight = kLine};
  // Line 3 is scrolled out above, line 12 is past the last line.
  const std::vector<GutterMark> expected = {
      {LineMarkKind::kDoubtful, {kLeft - 3 - (kCell - 2), 17 + kLine + 2, kLeft - 3, 17 + 2 * kLine - 2}},
      {LineMarkKind::kFails, {kLeft - 3 - (kCell - 2), 17 + 3 * kLine + 2, kLeft - 3, 17 + 4 * kLine - 2}},
  };
  EXPECT_EQ(GutterMarks(layout, marks), expected);
  // The mark stays right of the widest number, which ends one cell and the gap left of the text.
  for (const GutterNumber& n : GutterNumbers(layout)) {
    const int numberRight = n.at.x + kCell * static_cast<int>(std::to_string(n.number).size());
    EXPECT_LT(numberRight, expected.front().rect.left) << n.number;
  }
}

TEST(GutterMarks, FitTheNarrowStripWithoutLineNumbers) {
  const std::vector<LineMark> marks = {{.line = 0, .kind = LineMarkKind::kFails}};
  const auto shown = GutterMarks(
      {.lineCount = 1, .visibleRows = 3, .textLeft = 8, .firstRowTop = 0, .cellWidth = 8, .lineHeight = 12},
      marks);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_GE(shown[0].rect.left, 0);
  EXPECT_LT(shown[0].rect.left, shown[0].rect.right);
  EXPECT_LE(shown[0].rect.right, 8 - 2) << "the mark runs into the edge before the text";
  EXPECT_TRUE(GutterMarks({.visibleRows = 3, .textLeft = 8, .cellWidth = 8, .lineHeight = 12}, {}).empty());
}

TEST(GutterNumbers, OneRowPerLineRightAlignedOneCellLeftOfTheText) {
  const auto drawn = GutterNumbers({.firstLine = 7,
                                    .lineCount = 200,
                                    .visibleRows = 4,
                                    .textLeft = kLeft,
                                    .firstRowTop = kTop + 1,
                                    .cellWidth = kCell,
                                    .lineHeight = kLine});
  // The left edge depends on the number of digits. For 8 it is 40 - 2 * 6 - 3 = 25; for 10 it is
  // one cell further left, at 19, so that the right edges stay in line.
  const std::vector<GutterNumber> expected = {
      {8, {kLeft - 2 * kCell - 3, 17}},
      {9, {kLeft - 2 * kCell - 3, 29}},
      {10, {kLeft - 3 * kCell - 3, 41}},
      {11, {kLeft - 3 * kCell - 3, 53}},
  };
  EXPECT_EQ(drawn, expected);
  // Every number ends one cell and 3 pixels before the text, whatever its digits.
  EXPECT_EQ(drawn[0].at.x + kCell, kLeft - kCell - 3);
  EXPECT_EQ(drawn[2].at.x + 2 * kCell, kLeft - kCell - 3);
}

TEST(LineAtY, RowsFromTheFirstVisibleLineClampedToTheText) {
  const GutterLayout layout{.firstLine = 70000, .lineCount = 70010, .firstRowTop = 1, .lineHeight = kLine};
  const std::vector<std::pair<int, std::int32_t>> cases = {
      {1, 70000},
      {12, 70000},
      {13, 70001},
      {1 + 9 * kLine, 70009},
      // Below the last line, and above the box while dragging upward.
      {1 + 30 * kLine, 70009},
      {0, 69999},
      {1 - kLine, 69999},
      {-kLine, 69998},
  };
  for (const auto& [y, line] : cases) {
    SCOPED_TRACE(y);
    EXPECT_EQ(LineAtY(layout, y), line);
  }
  EXPECT_EQ(LineAtY({.firstLine = 0, .lineCount = 3, .firstRowTop = 1, .lineHeight = kLine}, -50), 0);
}

// The first argument is the least width. A number needs one cell per digit, one more cell and 4
// pixels: 99999 takes 6 * 6 + 4 = 40 and just fits. With cells of 11 pixels, 120 takes 4 * 11 + 4
// = 48.
TEST(GutterWidth, GrowsOnlyWhenTheLargestNumberWouldNotFit) {
  EXPECT_EQ(GutterWidth(40, 1, kCell), 40);
  EXPECT_EQ(GutterWidth(40, 99999, kCell), 40);
  // Six digits at 6 pixels: 7 cells, the gap and a free pixel.
  EXPECT_EQ(GutterWidth(40, 100000, kCell), 46);
  // A large font needs room already for three digits.
  EXPECT_EQ(GutterWidth(40, 120, 11), 48);
}

TEST(RulerTicks, FollowTheHorizontalScroll) {
  struct Expected {
    int x;
    TickKind kind;
    std::int32_t column;
  };
  struct Case {
    const char* what;
    int scrollX;
    std::vector<Expected> first;
  };
  using enum TickKind;
  // A tick stands at 41 + 6 * column - scrollX, and the first column is the scroll divided by the
  // cell width, rounded down. Scrolled by 9 pixels, column 1 comes first at 38, so a tick may lie
  // left of the text's edge by less than a cell. Kinds follow the column and not the place on
  // screen.
  const std::vector<Case> cases = {
      {"not scrolled",
       0,
       {{41, kTenth, 0},
        {47, kColumn, 1},
        {53, kColumn, 2},
        {59, kColumn, 3},
        {65, kColumn, 4},
        {71, kFifth, 5}}},
      {"one column scrolled out", kCell, {{41, kColumn, 1}, {47, kColumn, 2}, {53, kColumn, 3}}},
      {"one column and 3 pixels", kCell + 3, {{38, kColumn, 1}, {44, kColumn, 2}, {50, kColumn, 3}}},
      {"scrolled to column 8 and a bit",
       8 * kCell + 2,
       {{39, kColumn, 8}, {45, kColumn, 9}, {51, kTenth, 10}, {57, kColumn, 11}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto ticks = RulerTicks({.textLeft = kLeft + 1,
                                   .textRight = 300,
                                   .scrollX = c.scrollX,
                                   .cellWidth = kCell,
                                   .bandHeight = 16});
    // Stops before the loop would read past the end of a list that is too short.
    ASSERT_GE(ticks.size(), c.first.size());
    for (std::size_t i = 0; i < c.first.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(ticks[i].x, c.first[i].x);
      EXPECT_EQ(ticks[i].kind, c.first[i].kind);
      EXPECT_EQ(ticks[i].column, c.first[i].column);
    }
    // One tick per cell up to the right end, none beyond.
    EXPECT_LE(ticks.back().x, 300);
    // Together with the line above this pins the last tick to within one cell of the right end;
    // unscrolled, that is column 43 at 299.
    EXPECT_GT(ticks.back().x + kCell, 300);
    for (std::size_t i = 1; i < ticks.size(); ++i) EXPECT_EQ(ticks[i].x - ticks[i - 1].x, kCell);
  }
}

TEST(RulerTicks, LengthsByKindInTheBand) {
  const auto ticks = RulerTicks(
      {.textLeft = 0, .textRight = 10 * kCell, .scrollX = 0, .cellWidth = kCell, .bandHeight = 16});
  // The right end counts: 60 pixels hold columns 0 to 10, both included.
  ASSERT_EQ(ticks.size(), 11u);
  EXPECT_EQ(ticks[0].top, 1);
  // A plain tick starts at three quarters of the band, 12 of 16, and a fifth one at half, 8. A
  // smaller top means a longer tick.
  EXPECT_EQ(ticks[1].top, 12);
  EXPECT_EQ(ticks[5].top, 8);
  EXPECT_EQ(ticks[10].top, 1);
  EXPECT_EQ(ticks[10].column, 10);
  // A band scaled for 144 dpi keeps the proportions.
  const auto scaled =
      RulerTicks({.textLeft = 0, .textRight = 5 * 9, .scrollX = 0, .cellWidth = 9, .bandHeight = 24});
  // Stays at 1 pixel in the taller band, while the other two grow with it, to 18 and 12 of 24.
  EXPECT_EQ(scaled[0].top, 1);
  EXPECT_EQ(scaled[1].top, 18);
  EXPECT_EQ(scaled[5].top, 12);
}

TEST(CaretCell, EndOfTextCasesAndInsideTheText) {
  const PixelPoint origin{1, 0};
  struct Case {
    const char* what;
    CaretInput input;
    PixelPoint cell;
  };
  using enum CaretPlace;
  // The place decides which inputs count. After a line break, x comes from the line's origin and y
  // is one line below the break: 24 + 12 = 36. After a character, its width is added to its
  // position: 25 + 6 = 31, or 37 at full width. Inside the text the position is the answer, and
  // the previous width given there must be ignored.
  const std::vector<Case> cases = {
      {"empty text: the first cell",
       {.place = kEndOfEmptyText, .lineOrigin = origin, .lineHeight = kLine},
       origin},
      {"after a final CR LF: one line below the LF, column 0",
       {.place = kEndAfterLineBreak, .position = {61, 24}, .lineOrigin = origin, .lineHeight = kLine},
       {1, 36}},
      {"after a final CR LF, scrolled right: column 0 is out of sight",
       {.place = kEndAfterLineBreak, .position = {13, 24}, .lineOrigin = {-47, 0}, .lineHeight = kLine},
       {-47, 36}},
      {"after a last half-width character: the next cell",
       {.place = kEndAfterCharacter,
        .position = {25, 12},
        .lineOrigin = origin,
        .previousWidth = kCell,
        .lineHeight = kLine},
       {31, 12}},
      {"after a last full-width character: two cells on",
       {.place = kEndAfterCharacter,
        .position = {25, 12},
        .lineOrigin = origin,
        .previousWidth = 2 * kCell,
        .lineHeight = kLine},
       {37, 12}},
      {"inside the text: the character's own cell",
       {.place = kInsideText,
        .position = {49, 36},
        .lineOrigin = origin,
        .previousWidth = kCell,
        .lineHeight = kLine},
       {49, 36}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(CaretCell(c.input), c.cell);
  }
}

}  // namespace
}  // namespace tapwright
