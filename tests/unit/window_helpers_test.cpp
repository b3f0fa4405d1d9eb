#include "platform/window_helpers.h"

#include <gtest/gtest.h>

#include "script/window_handle_text.h"
#include "support/fake_desktop.h"
#include "text/split_text.h"

namespace tapwright {
namespace {

using testing::FakeWindows;

TEST(SplitText, KeepsEmptyPieces) {
  using Pieces = std::vector<std::string_view>;
  EXPECT_EQ(SplitText("a,b", ","), (Pieces{"a", "b"}));
  EXPECT_EQ(SplitText("", ","), (Pieces{""}));
  EXPECT_EQ(SplitText("a,,b,", ","), (Pieces{"a", "", "b", ""}));
  EXPECT_EQ(SplitText("q=1 / r=a/b", " / "), (Pieces{"q=1", "r=a/b"}));
}

TEST(WindowHandleText, Takes32BitsSignExtended) {
  struct Case {
    std::string_view text;
    std::optional<WindowHandle> expected;
  };
  const Case cases[] = {
      {"65552", 0x10010},
      {" 65552 ", 0x10010},
      {"0", 0},
      {"1.5", 2},
      {"2.5", 2},
      {"2147483647", 0x7FFFFFFF},
      {"2147483648", 0xFFFFFFFF80000000},
      {"-2147483648", 0xFFFFFFFF80000000},
      {"4294967295", 0xFFFFFFFFFFFFFFFF},
      {"-1", 0xFFFFFFFFFFFFFFFF},
      {"4294967296", std::nullopt},
      {"-2147483649", std::nullopt},
      {"abc", std::nullopt},
      {"", std::nullopt},
      {"0x10", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseWindowHandle(c.text), c.expected) << c.text;
}

class WindowHelpersTest : public ::testing::Test {
 protected:
  WindowHelpersTest() {
    dialog_ = windows_.Add({.className = "#32770", .text = "Options", .rect = {100, 100, 500, 400}});
    // Created first, the frame lies above the controls inside it, as on a real dialog.
    group_ = windows_.Add(
        {.className = "Button", .text = "Group", .rect = {110, 110, 400, 300}, .parent = dialog_});
    edit_ = windows_.Add(
        {.className = "Edit", .text = "inside", .rect = {150, 150, 300, 180}, .parent = dialog_});
    bigger_ = windows_.Add({.className = "Static", .rect = {100, 100, 500, 400}, .parent = dialog_});
    nested_ = windows_.Add({.className = "Edit", .rect = {160, 155, 170, 165}, .parent = edit_});
  }

  testing::FakeDesktop desktop_;
  FakeWindows& windows_ = desktop_.windows;
  WindowHandle dialog_, group_, edit_, bigger_, nested_;
};

TEST_F(WindowHelpersTest, WindowAtPointPrefersTheSmallestLaterSibling) {
  struct Case {
    ScreenPoint point;
    WindowHandle expected;
  };
  const Case cases[] = {
      {{200, 160}, edit_},    // the system names the group box; the edit inside it is smaller
      {{120, 250}, group_},   // inside the box, outside the edit; the larger sibling below does not win
      {{450, 350}, bigger_},  // only the frame-sized static is there
      {{165, 160}, edit_},    // the walk stays among siblings: the edit's own child is not reached
      {{50, 50}, 0},          // no window
  };
  for (const Case& c : cases) {
    EXPECT_EQ(WindowAtPoint(windows_, c.point), c.expected) << c.point.x << "," << c.point.y;
  }
  const WindowHandle topLevel = windows_.Add({.className = "Notepad", .rect = {0, 0, 50, 50}});
  EXPECT_EQ(WindowAtPoint(windows_, {10, 10}), topLevel);
}

TEST_F(WindowHelpersTest, RootWindowIsTheTopLevelAncestor) {
  EXPECT_EQ(GetRootWindow(windows_, nested_), dialog_);
  EXPECT_EQ(GetRootWindow(windows_, edit_), dialog_);
  EXPECT_EQ(GetRootWindow(windows_, dialog_), dialog_);
}

TEST_F(WindowHelpersTest, ClassAndTextOfAWindowThatIsGoneAreEmpty) {
  EXPECT_EQ(GetWindowClass(windows_, edit_), "Edit");
  EXPECT_EQ(GetControlText(windows_, edit_), "inside");
  windows_.Destroy(dialog_);
  EXPECT_EQ(GetWindowClass(windows_, edit_), "");
  EXPECT_EQ(GetControlText(windows_, edit_), "");
  EXPECT_EQ(WindowAtPoint(windows_, {200, 160}), 0u);
}

TEST_F(WindowHelpersTest, ControlTextStopsAt1023Units) {
  // 1022 units of "x" and then a character of two units that does not fit whole.
  windows_.At(edit_).text = std::string(1022, 'x') + "\xF0\x9F\x98\x80" + "yz";
  EXPECT_EQ(GetControlText(windows_, edit_), std::string(1022, 'x'));
  windows_.At(edit_).text = std::string(1021, 'x') + "\xF0\x9F\x98\x80" + "yz";
  EXPECT_EQ(GetControlText(windows_, edit_), std::string(1021, 'x') + "\xF0\x9F\x98\x80");
}

}  // namespace
}  // namespace tapwright
