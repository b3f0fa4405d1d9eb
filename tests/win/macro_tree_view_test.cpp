// The macro tree's control, its pictures and the locale's order of names, on the real system.
#include "library/win32/macro_tree_view.h"

#include <windows.h>
#include <commctrl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "library/win32/tree_pictures.h"
#include "platform/twips.h"
#include "platform/win32/win32_text_codec.h"

namespace tapwright {
namespace {

TEST(Win32SortKey, OrdersNamesAsTheLocaleDoesWithLetterCaseIgnored) {
  Win32TextCodec codec;
  std::vector<std::string> names = {"c.txt", "b.tpw", "A.txt", "10.txt", "2.txt"};
  // The keys are compared as plain strings, so the locale's rules must already be inside them.
  // Digits rank one by one, not as whole numbers: "10.txt" comes before "2.txt" because 1 is below
  // 2.
  std::sort(names.begin(), names.end(), [&codec](const std::string& a, const std::string& b) {
    return codec.CaseInsensitiveSortKey(a) < codec.CaseInsensitiveSortKey(b);
  });
  EXPECT_EQ(names, (std::vector<std::string>{"10.txt", "2.txt", "A.txt", "b.tpw", "c.txt"}));
  // Names that differ only in letter case get equal keys, so a sort by key alone leaves their
  // order open.
  EXPECT_EQ(codec.CaseInsensitiveSortKey("Makro.TPW"), codec.CaseInsensitiveSortKey("makro.tpw"));
  EXPECT_NE(codec.CaseInsensitiveSortKey("a"), codec.CaseInsensitiveSortKey("b"));
  EXPECT_FALSE(codec.CaseInsensitiveSortKey("マクロ").empty());
}

TEST(TreePictures, HoldFourPicturesOfTheSizeForTheScale) {
  // The side is 16 pixels at 96 dots per inch and grows in proportion: 16 * 144 / 96 = 24.
  for (const auto& [dpi, size] : {std::pair{96u, 16}, std::pair{144u, 24}, std::pair{192u, 32}}) {
    const TreePictures pictures(dpi);
    ASSERT_NE(pictures.get(), nullptr) << dpi;
    EXPECT_EQ(ImageList_GetImageCount(pictures.get()), 4) << dpi;
    int width = 0, height = 0;
    ImageList_GetIconSize(pictures.get(), &width, &height);
    EXPECT_EQ(width, size) << dpi;
    EXPECT_EQ(height, size) << dpi;
  }
}

class MacroTreeViewTest : public ::testing::Test {
 public:
  MacroTreeViewTest() {
    parent = CreateWindowExW(0, L"STATIC", L"", WS_POPUP | WS_VISIBLE, 0, 0, 300, 300, nullptr, nullptr,
                             GetModuleHandleW(nullptr), nullptr);
    view.Create(parent, 7);
    MoveWindow(view.Window(), 0, 0, 300, 300, TRUE);
  }
  // This runs before the members are destroyed, so the tree's window goes with its parent while
  // the view object still exists.
  ~MacroTreeViewTest() override { DestroyWindow(parent); }

  // The middle of a row, in twips.
  std::int32_t RowY(int row) const {
    const int height = static_cast<int>(SendMessageW(view.Window(), TVM_GETITEMHEIGHT, 0, 0));
    // At 96 dots per inch a pixel is 15 twips. With rows 16 pixels high, row 1 gives 16 + 8 = 24
    // pixels, or 360 twips.
    return PixelsToTwips(row * height + height / 2, 96);
  }

  HWND parent = nullptr;
  MacroTreeView view;
  // The third value is the parent's index in this list, -1 at the top level; a parent stands
  // before its children.
  const std::vector<MacroTreeNode> nodes = {
      {"F0", "web", -1, MacroTreeImage::kFolder, MacroTreeImage::kOpenFolder},
      {"F1", "login.tpw", 0, MacroTreeImage::kFile, MacroTreeImage::kFile},
      {"F2", "a.txt", -1, MacroTreeImage::kFile, MacroTreeImage::kFile}};
};

TEST_F(MacroTreeViewTest, ShowsTheNodesCollapsedAndFindsARowsNodeAnywhereInTheRow) {
  ASSERT_NE(view.Window(), nullptr);
  view.Show(nodes, true);
  // The control counts items inside closed branches too: three here, though two rows show.
  EXPECT_EQ(SendMessageW(view.Window(), TVM_GETCOUNT, 0, 0), 3);
  EXPECT_NE(SendMessageW(view.Window(), TVM_GETIMAGELIST, TVSIL_NORMAL, 0), 0);
  struct Case {
    std::int32_t x;
    int row;
    std::optional<std::int32_t> node;
  };
  // Collapsed, the second row is the second top-level node.
  for (const Case& c : {Case{100, 0, 0}, Case{1050, 0, 0}, Case{100, 1, 2}, Case{3000, 1, 2},
                        Case{100, 2, std::nullopt}, Case{100, 9, std::nullopt}}) {
    // At x = 3000 twips the point is 200 pixels in, inside the 300-pixel tree but well right of
    // the short captions.
    EXPECT_EQ(view.NodeAt(c.x, RowY(c.row)), c.node) << c.x << " " << c.row;
  }
  EXPECT_EQ(view.Selected(), std::nullopt);
  // Node 1 lies in the closed folder. Selecting a child can open its branch and shift the rows, so
  // the row checks come first.
  view.Select(1);
  EXPECT_EQ(view.Selected(), 1);

  view.Show(nodes, false);
  EXPECT_EQ(SendMessageW(view.Window(), TVM_GETIMAGELIST, TVSIL_NORMAL, 0), 0);
  EXPECT_EQ(view.Selected(), std::nullopt) << "a rebuilt tree has no selection";
}

}  // namespace
}  // namespace tapwright
