#pragma once
#include <optional>
#include <string>
#include <vector>

// Which installed font the script editor uses. Its columns only line up in a fixed-pitch font whose
// full-width characters are two cells wide, which the Japanese fixed-pitch fonts are.
namespace tapwright {

inline constexpr int kShiftJisCharset = 128;

struct FontCandidate {
  std::string face;  // UTF-8
  int charset = 0;
  bool fixedPitch = false;
  friend bool operator==(const FontCandidate&, const FontCandidate&) = default;
};

// MS Gothic under either of its names, then Noto Sans Mono CJK JP, then any fixed-pitch Shift-JIS font, then
// any fixed-pitch font; fonts for vertical writing (their names begin with "@") never. Of a face listed with
// several character sets, its Shift-JIS entry. Nothing when none fits.
std::optional<FontCandidate> ChooseEditorFont(const std::vector<FontCandidate>& installed);

}  // namespace tapwright
