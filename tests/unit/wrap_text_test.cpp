/*
 * Runs WrapText over a table of texts, measuring with a simple cell count in place of a real font,
 * and checks the exact lines first and their widths second.
 */
#include "text/wrap_text.h"

#include <gtest/gtest.h>

#include "text/utf8_text.h"

namespace tapwright {
namespace {

// A fixed-pitch font: a half-width character is one cell, a full-width one two.
std::int32_t Cells(std::string_view text) {
  std::int32_t cells = 0;
  // The sum adds 1 or 2 per character, as the conditional is evaluated before +=; "ab、" gives 1 +
  // 1 + 2 = 4.
  for (char32_t ch : DecodeUtf8(text)) cells += ch < 0x80 || (ch >= 0xFF61 && ch <= 0xFF9F) ? 1 : 2;
  return cells;
}

TEST(WrapText, EveryCharacterStaysAndNoLineIsWiderThanAsked) {
  struct Case {
    const char* name;
    std::string_view text;
    std::int32_t width;
    std::vector<std::string> lines;
  };
  // Widths are in cells: at 14 the comma case could take 同 too (12 + 2), yet it must break after
  // the comma.
  const Case cases[] = {
      {"fits", "abc", 3, {"abc"}},
      {"empty", "", 10, {""}},
      {"after the last blank that fits", "ab cd ef", 6, {"ab cd", "ef"}},
      {"no blank: between characters", "abcdefg", 3, {"abc", "def", "g"}},
      {"after a Japanese comma", "ほかのキー、同じキー", 14, {"ほかのキー、", "同じキー"}},
      {"after a closing bracket", "キーです）ほか", 10, {"キーです）", "ほか"}},
      // Without a mark that breaks, the cut goes one character back rather than start a line with "）".
      {"a closing bracket stays with its text", "キーですか）", 10, {"キーです", "か）"}},
      {"blanks at a break go", "ab   cd", 3, {"ab", "cd"}},
      {"own line breaks stay", "ab\r\ncd\nef\rgh", 10, {"ab", "cd", "ef", "gh"}},
      {"a character wider than the line keeps a line of its own", "あい", 1, {"あ", "い"}},
      {"the hotkey message in a narrow window",
       "使えないホットキー: マクロ「挨拶.tpw」（ほかのホットキーと同じキーです）",
       30,
       {"使えないホットキー:", "マクロ「挨拶.tpw」", "（ほかのホットキーと同じキーで", "す）"}},
  };
  for (const Case& c : cases) {
    const std::vector<std::string> lines = WrapText(c.text, c.width, Cells);
    EXPECT_EQ(lines, c.lines) << c.name;
    for (const std::string& line : lines) {
      // Counts characters, not bytes: "あ" is three bytes but one character, and its 2 cells may
      // exceed a width of 1 because it cannot be split.
      if (CountCharacters(line) > 1) {
        EXPECT_LE(Cells(line), c.width) << c.name << ": " << line;
      }
    }
  }
}

}  // namespace
}  // namespace tapwright
