/*
 * Checks the order of preference for the editor's font, giving ChooseEditorFont lists of installed
 * fonts and comparing the whole candidate it returns, or nullopt when no font is fixed-pitch.
 */
#include "editing/editor_font_choice.h"

#include <gtest/gtest.h>

#include <vector>

namespace tapwright {
namespace {

TEST(ChooseEditorFont, PrefersMsGothicThenNotoMonoThenAnyFixedPitchFont) {
  const FontCandidate gothic{"ＭＳ ゴシック", kShiftJisCharset, true};
  const FontCandidate gothicLatin{"MS Gothic", kShiftJisCharset, true};
  // Shares its name with notoJapanese and differs in charset, so a search by name alone could
  // return the wrong entry.
  const FontCandidate notoAnsi{"Noto Sans Mono CJK JP", 0, true};
  const FontCandidate notoJapanese{"Noto Sans Mono CJK JP", kShiftJisCharset, true};
  // A leading "@" is how Windows marks the vertical variant of a font. This one is otherwise equal
  // to gothic, so nothing but the name rules it out.
  const FontCandidate verticalGothic{"@ＭＳ ゴシック", kShiftJisCharset, true};
  const FontCandidate otherJapaneseFixed{"Takao Gothic", kShiftJisCharset, true};
  const FontCandidate proportionalJapanese{"Noto Sans CJK JP", kShiftJisCharset, false};
  const FontCandidate courier{"Courier New", 0, true};
  const FontCandidate tahoma{"Tahoma", 0, false};
  struct Case {
    const char* what;
    std::vector<FontCandidate> installed;
    std::optional<FontCandidate> chosen;
  };
  // In each row with a winner another font is listed before it, so taking the first font never
  // passes. The row with both Noto entries puts the one without Shift-JIS first for the same
  // reason.
  const std::vector<Case> cases = {
      {"MS Gothic by its Japanese name", {courier, notoJapanese, gothic}, gothic},
      {"MS Gothic by its Latin name", {notoJapanese, gothicLatin}, gothicLatin},
      {"Noto Mono in its Shift-JIS entry", {tahoma, notoAnsi, notoJapanese, courier}, notoJapanese},
      {"Noto Mono listed without Shift-JIS", {courier, notoAnsi}, notoAnsi},
      {"never a vertical font",
       {verticalGothic, proportionalJapanese, otherJapaneseFixed},
       otherJapaneseFixed},
      {"a Japanese fixed-pitch font before a Latin one", {courier, otherJapaneseFixed}, otherJapaneseFixed},
      {"any fixed-pitch font last", {tahoma, proportionalJapanese, courier}, courier},
      {"nothing fixed-pitch", {tahoma, proportionalJapanese}, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(ChooseEditorFont(c.installed), c.chosen);
  }
}

}  // namespace
}  // namespace tapwright
