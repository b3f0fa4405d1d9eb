/*
 * Walks a list of preferences in order and returns the first installed font that fits, so a later
 * preference counts only when no usable font meets an earlier one.
 */
#include "editing/editor_font_choice.h"

#include <array>
#include <functional>

namespace tapwright {

std::optional<FontCandidate> ChooseEditorFont(const std::vector<FontCandidate>& installed) {
  const auto named = [](const char* name) {
    return [name](const FontCandidate& font) { return font.face == name; };
  };
  const std::array<std::function<bool(const FontCandidate&)>, 5> preferences = {
      named("ＭＳ ゴシック"),
      named("MS Gothic"),
      named("Noto Sans Mono CJK JP"),
      [](const FontCandidate& font) { return font.fixedPitch && font.charset == kShiftJisCharset; },
      [](const FontCandidate& font) { return font.fixedPitch; },
  };
  // A face is listed once per character set it covers; its Shift-JIS entry goes first.
  for (const auto& fits : preferences) {
    // The second pass accepts any charset, so a face listed without a Shift-JIS entry still wins
    // over the next preference.
    for (const bool shiftJisOnly : {true, false}) {
      for (const FontCandidate& font : installed) {
        if (font.face.starts_with('@') || !fits(font)) continue;
        if (!shiftJisOnly || font.charset == kShiftJisCharset) return font;
      }
    }
  }
  return std::nullopt;
}

}  // namespace tapwright
