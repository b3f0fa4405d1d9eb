#include "shell/main_layout.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/twips.h"

namespace tapwright {
namespace {

MainLayoutInput Window(std::int32_t width, std::int32_t height) {
  MainLayoutInput input;
  input.innerWidth = width;
  input.innerHeight = height;
  input.paneWidth = 1335;
  input.tree = {0, kTreeTop, 1335, 2000};
  input.frame = {0, 3860, 1335, 720};
  input.editor = {1365, 0, 4000, 5000};
  return input;
}

TEST(MainLayout, ButtonsStackAtTheTopOfTheLeftPane) {
  const MainLayout layout = ReSize(Window(9000, 6000));
  for (int i = 0; i < kButtonCount; ++i) {
    EXPECT_EQ(layout.buttons[i], (LayoutRect{0, 360 * i, 1335, 375})) << i;
  }
}

struct HeightCase {
  std::int32_t innerHeight;
  std::int32_t statusHeight;
  std::int32_t treeHeight;
  std::int32_t frameTop;
};

TEST(MainLayout, TreeFillsTheHeightLeftByTheButtonsAndThePanel) {
  const HeightCase cases[] = {
      {6000, 0, 6000 - 1815 - 720, 6000 - 1815 - 720 + 1860},
      {6000, 300, 6000 - 1815 - 720 - 300, 6000 - 1815 - 720 - 300 + 1860},
      {3301, 0, 3301 - 1815 - 720, 3301 - 1815 - 720 + 1860},
      // At 3300 and below the tree keeps its height; only the panel is placed under it.
      {3300, 0, 2000, 2000 + 1860},
      {1000, 0, 2000, 2000 + 1860},
  };
  for (const HeightCase& c : cases) {
    MainLayoutInput input = Window(9000, c.innerHeight);
    input.statusHeight = c.statusHeight;
    const MainLayout layout = ReSize(input);
    ASSERT_TRUE(layout.tree && layout.frame) << c.innerHeight;
    EXPECT_EQ(layout.tree->height, c.treeHeight) << c.innerHeight;
    EXPECT_EQ(layout.frame->top, c.frameTop) << c.innerHeight;
    EXPECT_EQ(layout.editor->height, c.innerHeight - c.statusHeight) << c.innerHeight;
    EXPECT_EQ(layout.splitter->height, c.innerHeight) << c.innerHeight;
  }
}

TEST(MainLayout, EditorFillsTheRestRightOfTheSplitter) {
  MainLayoutInput input = Window(9000, 6000);
  input.paneWidth = 2500;
  const MainLayout layout = ReSize(input);
  EXPECT_EQ(layout.splitter, (LayoutRect{2500, 0, 30, 6000}));
  EXPECT_EQ(layout.editor, (LayoutRect{2530, 0, 9000 - 2530, 6000}));
  EXPECT_EQ(layout.buttons[4].width, 2500);
}

TEST(MainLayout, EditorKeepsItsWidthWhenTheSplitterLeavesNoRoom) {
  MainLayoutInput input = Window(1350, 6000);
  const MainLayout layout = ReSize(input);
  EXPECT_EQ(layout.editor, (LayoutRect{1365, 0, 4000, 6000}));
}

TEST(MainLayout, HiddenEditorGivesTheWholeWidthToTheLeftPane) {
  MainLayoutInput input = Window(7000, 6000);
  input.editorVisible = false;
  const MainLayout layout = ReSize(input);
  for (const LayoutRect& button : layout.buttons) EXPECT_EQ(button.width, 7000);
  EXPECT_EQ(layout.tree->width, 7000);
  EXPECT_EQ(layout.frame->width, 7000);
  EXPECT_FALSE(layout.splitter);
  EXPECT_FALSE(layout.editor);
}

TEST(MainLayout, NegativeSizesLeaveTheirControlsAlone) {
  // A tall panel in a short window: the tree would need a negative height.
  MainLayoutInput input = Window(9000, 3400);
  input.frame.height = 3000;
  const MainLayout layout = ReSize(input);
  EXPECT_FALSE(layout.tree);
  ASSERT_TRUE(layout.frame);
  EXPECT_EQ(layout.frame->top, 2000 + 1860);
}

struct SplitterCase {
  double proposed;
  std::int32_t innerWidth;
  std::int32_t left;
};

TEST(MainLayout, SplitterStaysBetweenItsLimits) {
  const SplitterCase cases[] = {
      {100, 8000, 1335},
      {1334.4, 8000, 1335},
      {5000, 8000, 5000},
      {5000.5, 8000, 5000},
      {5001.5, 8000, 5002},
      {6665, 8000, 6665},
      {7000, 8000, 6665},
      // Too narrow for both minimums: the right limit wins and puts the splitter left of 1335.
      {1335, 2000, 665},
      {3000, 2000, 665},
  };
  for (const SplitterCase& c : cases) {
    EXPECT_EQ(ClampSplitterLeft(c.proposed, c.innerWidth), c.left) << c.proposed << " in " << c.innerWidth;
  }
}

// The panel placed as the main window places it, for every client height in pixels where the tree takes up
// the rest: its rows keep inside the client area and the panel, clear of the window's left edge and of each
// other, and tall enough for the 9-point text of a Japanese UI font (line spacing up to 1.5 em) within the
// boxes' sunken borders.
TEST(MainLayout, NumberPanelShowsWholeAtEveryDisplayScale) {
  for (const std::uint32_t dpi : {96u, 120u, 144u, 192u}) {
    SCOPED_TRACE(dpi);
    const auto scaled = [dpi](int pixelsAt96) { return pixelsAt96 * static_cast<int>(dpi) / 96; };
    const std::array<NumberPanelRow, kNumberBoxCount> rows = LayOutNumberPanel(dpi);
    const int panelWidth = TwipsToPixels(kMinimumPaneWidth, dpi);
    const int textHeight = static_cast<int>(std::ceil(9.0 * dpi / 72 * 1.5)) + 4;
    for (const NumberPanelRow& row : rows) {
      EXPECT_GE(row.label.left, scaled(4));
      EXPECT_LT(row.label.right(), row.box.left);
      EXPECT_LE(row.box.right(), panelWidth - scaled(2));
      EXPECT_EQ(row.label.top, row.box.top);
      EXPECT_EQ(row.label.height, row.box.height);
      EXPECT_GE(row.box.height, textHeight);
      EXPECT_GE(row.box.top, scaled(2));
    }
    for (std::size_t i = 1; i < rows.size(); ++i)
      EXPECT_LE(rows[i - 1].box.bottom() + scaled(2), rows[i].box.top);

    const int first = TwipsToPixels(kTreeResizeMinimumHeight, dpi) + 1;
    for (int clientHeight = first; clientHeight < first + 400; ++clientHeight) {
      MainLayoutInput input = Window(9000, PixelsToTwips(clientHeight, dpi));
      input.frame.height = kFrameHeight;
      const MainLayout layout = ReSize(input);
      ASSERT_TRUE(layout.frame);
      const int panelTop = TwipsToPixels(layout.frame->top, dpi);
      EXPECT_LE(panelTop + rows.back().box.bottom() + scaled(2), clientHeight) << clientHeight;
      EXPECT_LE(rows.back().box.bottom(), TwipsToPixels(layout.frame->height, dpi));
    }
  }
}

}  // namespace
}  // namespace tapwright
