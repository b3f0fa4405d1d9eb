#pragma once
#include <array>
#include <cstdint>
#include <optional>

namespace tapwright {

// Positions and sizes in twips, inside the main window's client area.
struct LayoutRect {
  std::int32_t left = 0;
  std::int32_t top = 0;
  std::int32_t width = 0;
  std::int32_t height = 0;
  friend bool operator==(const LayoutRect&, const LayoutRect&) = default;
};

inline constexpr std::int32_t kButtonCount = 5;
inline constexpr std::int32_t kButtonHeight = 375;
inline constexpr std::int32_t kButtonPitch = 360;
inline constexpr std::int32_t kTreeTop = 1815;
inline constexpr std::int32_t kFrameGap = 45;
inline constexpr std::int32_t kSplitterWidth = 30;
// Neither pane may become narrower than this while the splitter is dragged.
inline constexpr std::int32_t kMinimumPaneWidth = 1335;
// Below this client height the tree keeps its height and only the panel under it moves.
inline constexpr std::int32_t kTreeResizeMinimumHeight = 3300;
// The number panel under the tree, with its rows of number boxes. The layout lets it reach kFrameGap below
// the client area, so its controls keep above that.
inline constexpr std::int32_t kNumberBoxCount = 3;
inline constexpr std::int32_t kFrameHeight = 1275;

// What the layout starts from: the client area and the controls' current geometry.
struct MainLayoutInput {
  std::int32_t innerWidth = 0;
  std::int32_t innerHeight = 0;
  // The left pane's width, which is the width of the main buttons.
  std::int32_t paneWidth = kMinimumPaneWidth;
  LayoutRect tree;
  LayoutRect frame;
  LayoutRect editor;
  std::int32_t statusHeight = 0;
  bool editorVisible = true;
};

// Where every control goes; a control without a rectangle keeps its geometry.
struct MainLayout {
  std::array<LayoutRect, kButtonCount> buttons{};
  std::optional<LayoutRect> tree;
  std::optional<LayoutRect> frame;
  std::optional<LayoutRect> splitter;
  std::optional<LayoutRect> editor;
};

// Lays the main window out for a client area that is not minimised. A size that would come out negative
// leaves its control where it was, as a failed move would.
MainLayout ReSize(const MainLayoutInput& input);

// A control's place inside its parent, in pixels.
struct PixelRect {
  std::int32_t left = 0;
  std::int32_t top = 0;
  std::int32_t width = 0;
  std::int32_t height = 0;
  std::int32_t right() const { return left + width; }
  std::int32_t bottom() const { return top + height; }
  friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

// One row of the number panel: a label and its box, the spin box taking the box's right end.
struct NumberPanelRow {
  PixelRect label;
  PixelRect box;
};

// The rows "ﾙｰﾌﾟ", "間隔" and "速度" inside the number panel at a display scale. Edges are rounded rather
// than sizes, so no gap closes and nothing grows past the panel's own rounded edges.
std::array<NumberPanelRow, kNumberBoxCount> LayOutNumberPanel(std::uint32_t dpi);

// The splitter's left edge for a drag that proposes `proposedLeft`: at least the minimum pane width, and
// the right limit wins when a narrow window cannot give both panes their minimum.
std::int32_t ClampSplitterLeft(double proposedLeft, std::int32_t innerWidth);

}  // namespace tapwright
