#include "shell/main_layout.h"

#include <cmath>

#include "platform/twips.h"

namespace tapwright {
namespace {

std::optional<LayoutRect> IfValid(LayoutRect rect) {
  if (rect.width < 0 || rect.height < 0) return std::nullopt;
  return rect;
}

// Inside the number panel, in twips: a margin from the window's left edge, the label, the box; the rows
// stacked from the top with room below the last one.
constexpr std::int32_t kLabelLeft = 75;
constexpr std::int32_t kLabelWidth = 420;
constexpr std::int32_t kBoxLeft = 525;
constexpr std::int32_t kBoxWidth = 780;
constexpr std::int32_t kRowTop = 45;
constexpr std::int32_t kRowHeight = 345;
constexpr std::int32_t kRowGap = 45;

// Width and height are differences of converted edges, so two rectangles that share an edge in
// twips also share it in pixels.
PixelRect ToPixels(std::int32_t left, std::int32_t top, std::int32_t width, std::int32_t height,
                   std::uint32_t dpi) {
  const std::int32_t x = TwipsToPixels(left, dpi);
  const std::int32_t y = TwipsToPixels(top, dpi);
  return {x, y, TwipsToPixels(left + width, dpi) - x, TwipsToPixels(top + height, dpi) - y};
}

}  // namespace

MainLayout ReSize(const MainLayoutInput& input) {
  MainLayout layout;
  const std::int32_t paneWidth = input.editorVisible ? input.paneWidth : input.innerWidth;
  for (std::int32_t i = 0; i < kButtonCount; ++i) {
    layout.buttons[i] = {0, i * kButtonPitch, paneWidth, kButtonHeight};
  }

  std::int32_t treeHeight = input.tree.height;
  if (input.innerHeight > kTreeResizeMinimumHeight) {
    // With an inner height of 6000, a frame of 885 and no status bar, the tree gets 3300; the
    // frame then starts at 5160 and ends at 6045.
    treeHeight = input.innerHeight - kTreeTop - input.frame.height - input.statusHeight;
  }
  const std::int32_t treeWidth = input.editorVisible ? input.tree.width : input.innerWidth;
  layout.tree = IfValid({input.tree.left, input.tree.top, treeWidth, treeHeight});
  // A refused tree keeps its old height, so the frame must be placed under that height instead of
  // the computed one.
  if (!layout.tree) treeHeight = input.tree.height;
  const std::int32_t frameWidth = input.editorVisible ? input.frame.width : input.innerWidth;
  layout.frame =
      IfValid({input.frame.left, treeHeight + kTreeTop + kFrameGap, frameWidth, input.frame.height});

  if (!input.editorVisible) return layout;
  const std::int32_t splitterLeft = input.paneWidth;
  layout.splitter = IfValid({splitterLeft, 0, kSplitterWidth, input.innerHeight});
  const std::int32_t editorLeft = splitterLeft + kSplitterWidth;
  const std::int32_t editorHeight = input.innerHeight - input.statusHeight;
  const std::int32_t editorWidth =
      editorLeft < input.innerWidth ? input.innerWidth - editorLeft : input.editor.width;
  layout.editor = IfValid({editorLeft, 0, editorWidth, editorHeight});
  return layout;
}

std::array<NumberPanelRow, kNumberBoxCount> LayOutNumberPanel(std::uint32_t dpi) {
  std::array<NumberPanelRow, kNumberBoxCount> rows;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const auto top = static_cast<std::int32_t>(kRowTop + i * (kRowHeight + kRowGap));
    // The label as high as its box, its text centred in it.
    rows[i] = {ToPixels(kLabelLeft, top, kLabelWidth, kRowHeight, dpi),
               ToPixels(kBoxLeft, top, kBoxWidth, kRowHeight, dpi)};
  }
  return rows;
}

std::int32_t ClampSplitterLeft(double proposedLeft, std::int32_t innerWidth) {
  // Halves go to the even neighbour, as the rest of the program rounds.
  auto left = static_cast<std::int32_t>(std::nearbyint(proposedLeft));
  if (left < kMinimumPaneWidth) left = kMinimumPaneWidth;
  // Must stay after the minimum check: at an inner width of 2000, a left of 1335 becomes 665.
  if (innerWidth - kMinimumPaneWidth < left) left = innerWidth - kMinimumPaneWidth;
  return left;
}

}  // namespace tapwright
