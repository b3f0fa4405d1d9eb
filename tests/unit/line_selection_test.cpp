/*
 * Checks how LineSelection turns a pressed line and a drag into a stretch of text. LinesOf cuts a
 * text into line spans, Begin fixes the anchor line, DragTo then returns a new selection or
 * nothing, and Selected turns a selection back into text to compare. Offsets count characters, not
 * bytes, which the Japanese and emoji lines put to the test.
 */
#include "editing/line_selection.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "text/utf8_text.h"

namespace tapwright {
namespace {

// The lines of a CR LF text in characters, as the text box reports them.
std::vector<LineSpan> LinesOf(std::string_view text) {
  const std::u32string chars = DecodeUtf8(text);
  std::vector<LineSpan> lines;
  std::int64_t start = 0;
  for (std::size_t i = 0; i + 1 < chars.size(); ++i) {
    if (chars[i] == U'\r' && chars[i + 1] == U'\n') {
      lines.push_back({start, static_cast<std::int64_t>(i) - start, 2});
      start = static_cast<std::int64_t>(i) + 2;
      ++i;
    }
  }
  // What follows the last break is a line too, even when empty, and has no break of its own:
  // "ab\r\nc" gives {0, 2, 2} and {4, 1, 0}.
  lines.push_back({start, static_cast<std::int64_t>(chars.size()) - start, 0});
  return lines;
}

std::string Selected(std::string_view text, const TextSelection& selection) {
  const std::u32string chars = DecodeUtf8(text);
  return EncodeUtf8(std::u32string_view(chars).substr(static_cast<std::size_t>(selection.start),
                                                      static_cast<std::size_t>(selection.length)));
}

const std::string kJapanese =
    "窓 メモ帳\r\n"
    "全角の行：ｶﾀｶﾅと漢字\r\n"
    "LMouse Down (123,456)\r\n"
    "😀絵文字の行\r\n"
    "最後の行";

TEST(LineSelection, PressSelectsExactlyTheLineWithItsBreak) {
  const auto lines = LinesOf(kJapanese);
  ASSERT_EQ(lines.size(), 5u);
  const std::vector<std::pair<std::int32_t, std::string>> cases = {
      {0, "窓 メモ帳\r\n"},
      {1, "全角の行：ｶﾀｶﾅと漢字\r\n"},
      {3, "😀絵文字の行\r\n"},
      {4, "最後の行"},
  };
  for (const auto& [line, text] : cases) {
    SCOPED_TRACE(line);
    LineSelection selection;
    EXPECT_EQ(Selected(kJapanese, selection.Begin(line, lines[line])), text);
  }
}

TEST(LineSelection, DragCoversEveryLineBetweenTheAnchorAndTheMouse) {
  const auto lines = LinesOf(kJapanese);
  LineSelection selection;
  selection.Begin(1, lines[1]);
  // Down to line 3, then further to the last line, then back up past the anchor to line 0.
  auto down = selection.DragTo(3, lines[3]);
  ASSERT_TRUE(down);
  EXPECT_EQ(Selected(kJapanese, *down), "全角の行：ｶﾀｶﾅと漢字\r\nLMouse Down (123,456)\r\n😀絵文字の行\r\n");
  auto toEnd = selection.DragTo(4, lines[4]);
  ASSERT_TRUE(toEnd);
  EXPECT_EQ(Selected(kJapanese, *toEnd),
            "全角の行：ｶﾀｶﾅと漢字\r\nLMouse Down (123,456)\r\n😀絵文字の行\r\n最後の行");
  auto up = selection.DragTo(0, lines[0]);
  ASSERT_TRUE(up);
  EXPECT_EQ(Selected(kJapanese, *up), "窓 メモ帳\r\n全角の行：ｶﾀｶﾅと漢字\r\n");
  // Back onto the anchor line: that line alone.
  auto back = selection.DragTo(1, lines[1]);
  ASSERT_TRUE(back);
  EXPECT_EQ(Selected(kJapanese, *back), "全角の行：ｶﾀｶﾅと漢字\r\n");
}

TEST(LineSelection, MovingWithinTheSameLineChangesNothing) {
  const auto lines = LinesOf(kJapanese);
  LineSelection selection;
  selection.Begin(2, lines[2]);
  EXPECT_FALSE(selection.DragTo(2, lines[2]));
  ASSERT_TRUE(selection.DragTo(3, lines[3]));
  EXPECT_FALSE(selection.DragTo(3, lines[3]));
}

}  // namespace
}  // namespace tapwright
