#pragma once
#include <cstdint>

namespace tapwright {

// Where the user stands in the editor's text: the selection (the caret at its end) and how far the text is
// scrolled. The numbers are the editor's own and hold for the text they were taken from.
struct EditorPlace {
  std::int64_t selectionStart = 0;
  std::int64_t selectionEnd = 0;
  // The line shown at the top, from 0.
  std::int32_t firstVisibleLine = 0;
  // Pixels the text is scrolled to the left.
  std::int32_t scrollX = 0;
  friend bool operator==(const EditorPlace&, const EditorPlace&) = default;
};

}  // namespace tapwright
