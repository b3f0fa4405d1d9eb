#pragma once
#include <cstdint>
#include <optional>

// Selecting whole lines by pressing and dragging in the editor's line-number gutter. Offsets are character
// offsets into the text; the caller measures the lines and applies the selections.
namespace tapwright {

struct LineSpan {
  std::int64_t start = 0;
  // Without the line break.
  std::int64_t length = 0;
  // The line break after it: 2 for CR LF, 0 for the last line.
  std::int64_t breakLength = 0;
};

struct TextSelection {
  std::int64_t start = 0;
  std::int64_t length = 0;
  friend bool operator==(const TextSelection&, const TextSelection&) = default;
};

// Covers every line from the upper to the lower of the line first pressed and the line under the mouse, each
// with its line break.
class LineSelection {
 public:
  // The button went down over line `line`.
  TextSelection Begin(std::int32_t line, const LineSpan& span);
  // The mouse moved, with the button held, over line `line`; nothing when that is still the line of the last
  // change (the selection stays as it is).
  std::optional<TextSelection> DragTo(std::int32_t line, const LineSpan& span);

 private:
  std::int32_t lastLine_ = 0;
  // The line first pressed: its start, and its end with its line break.
  std::int64_t anchorStart_ = 0;
  std::int64_t anchorEnd_ = 0;
};

}  // namespace tapwright
