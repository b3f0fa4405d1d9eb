#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "editing/line_selection.h"

// Where the command menu and the capture tool put the script lines they insert, so that an inserted line
// never runs into a line of the user's (a key name glued to "KEY abc" would type it). Positions count
// characters; lines end with CR LF.
namespace tapwright {

// Replaces `length` characters from `start` with `text`; the caret then stands after `text`.
struct TextEdit {
  std::int64_t start = 0;
  std::int64_t length = 0;
  std::string text;
  friend bool operator==(const TextEdit&, const TextEdit&) = default;
};

// `lines` (one line or a block of them, with or without a final CR LF) as lines of their own. With nothing
// selected they fill the empty line the caret is on, or else go on a new line after the caret's line; a
// selection they replace, on lines apart from what stays before and after it. Where they end the text they
// keep their final CR LF; where a line break follows them anyway they give theirs up.
TextEdit OwnLinesEdit(std::string_view text, const TextSelection& selection, std::string_view lines);

// The lines the selection touches, whole, between an opening and a closing line (each without its CR LF).
// With nothing selected the two lines go in together as OwnLinesEdit puts them.
TextEdit WrapLinesEdit(std::string_view text, const TextSelection& selection, std::string_view opening,
                       std::string_view closing);

}  // namespace tapwright
