#include "shell/main_layout.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace tapwright
