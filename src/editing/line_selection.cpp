/*
 * Builds one selection from the pressed line, kept as the anchor, and the line now under the
 * mouse.
 */
#include "editing/line_selection.h"

namespace tapwright {

TextSelection LineSelection::Begin(std::int32_t line, const LineSpan& span) {
  lastLine_ = line;
  anchorStart_ = span.start;
  anchorEnd_ = span.start + span.length + span.breakLength;
  return {anchorStart_, anchorEnd_ - anchorStart_};
}

std::optional<TextSelection> LineSelection::DragTo(std::int32_t line, const LineSpan& span) {
  if (line == lastLine_) return std::nullopt;
  lastLine_ = line;
  if (span.start < anchorStart_) return TextSelection{span.start, anchorEnd_ - span.start};
  return TextSelection{anchorStart_, span.start + span.length + span.breakLength - anchorStart_};
}

}  // namespace tapwright
