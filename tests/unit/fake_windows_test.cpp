/*
 * Checks the fake window list: stacking order, parents and children, the foreground rule, and
 * waits. Handles come from Add, and later calls look windows up by class, point or relation, with
 * 0 meaning none found. Restore delays and idle waits use the desktop's virtual clock, so the
 * tests can check exact milliseconds.
 */
#include "support/fake_windows.h"

#include <gtest/gtest.h>

#include "support/fake_desktop.h"

namespace tapwright {
namespace {

class FakeWindowsTest : public ::testing::Test {
 protected:
  testing::FakeDesktop desktop_;
  testing::FakeWindows& windows_ = desktop_.windows;
};

TEST_F(FakeWindowsTest, NewTopLevelWindowsGoOnTopAndNewChildrenBelowTheirSiblings) {
  const WindowHandle first = windows_.Add({.className = "A", .rect = {0, 0, 100, 100}});
  const WindowHandle second = windows_.Add({.className = "A", .rect = {0, 0, 100, 100}});
  EXPECT_EQ(windows_.FindTopLevel("a", std::nullopt), second);
  EXPECT_EQ(windows_.AtPoint({5, 5}), second);
  // Siblings are walked from top to bottom, so the window added later leads to the earlier one.
  EXPECT_EQ(windows_.NextSibling(second), first);
  const WindowHandle c1 = windows_.Add({.className = "Button", .rect = {0, 0, 50, 50}, .parent = first});
  const WindowHandle c2 = windows_.Add({.className = "button", .rect = {0, 0, 50, 50}, .parent = first});
  EXPECT_EQ(windows_.FindChild(first, 0, "BUTTON"), c1);
  // The search starts below the given child, so passing c1 yields c2, and passing the last child
  // yields 0.
  EXPECT_EQ(windows_.FindChild(first, c1, "Button"), c2);
  EXPECT_EQ(windows_.FindChild(first, c2, "Button"), 0u);
  EXPECT_EQ(windows_.FindChild(first, second, "Button"), 0u) << "after must be a child";
  EXPECT_EQ(windows_.NextSibling(c1), c2);
  EXPECT_EQ(windows_.ParentOf(c2), first);
  EXPECT_TRUE(windows_.BringToTop(first));
  // Both children cover this point. The first one added lies on top of its sibling, and a child
  // wins over its parent.
  EXPECT_EQ(windows_.AtPoint({5, 5}), c1);
  // Takes the children along, so the handle c1 becomes invalid too.
  windows_.Destroy(first);
  EXPECT_FALSE(windows_.Exists(c1));
  EXPECT_EQ(windows_.AtPoint({5, 5}), second);
}

TEST_F(FakeWindowsTest, HiddenAndMinimisedWindowsAreNotUnderThePoint) {
  const WindowHandle below = windows_.Add({.className = "A", .rect = {0, 0, 100, 100}});
  const WindowHandle hidden = windows_.Add({.className = "B", .rect = {0, 0, 100, 100}, .visible = false});
  EXPECT_EQ(windows_.AtPoint({1, 1}), below);
  EXPECT_EQ(windows_.FindTopLevel("b", std::nullopt), hidden) << "lookups find hidden windows";
  windows_.Add({.className = "C", .rect = {0, 0, 100, 100}, .minimised = true});
  EXPECT_EQ(windows_.AtPoint({1, 1}), below);
  // A rectangle from 0 to 100 covers 0 to 99. The windows here share that rectangle, so at x 100
  // there is nothing to find.
  EXPECT_EQ(windows_.AtPoint({100, 1}), 0u) << "right edge is outside";
}

TEST_F(FakeWindowsTest, ForegroundChangesNeedTheForegroundThread) {
  const WindowHandle other = windows_.Add({.className = "A", .thread = 2});
  const WindowHandle target = windows_.Add({.className = "B", .thread = 3});
  windows_.foreground = other;
  EXPECT_FALSE(windows_.SetForeground(target));
  // Thread 1 is the caller and thread 2 owns the foreground window. Sharing input between them is
  // what lets the caller change the foreground.
  EXPECT_TRUE(windows_.AttachInput(1, 2, true));
  EXPECT_TRUE(windows_.SetForeground(target));
  EXPECT_TRUE(windows_.AttachInput(1, 2, false));
  EXPECT_FALSE(windows_.AttachInput(1, 2, false)) << "not attached any more";
  EXPECT_FALSE(windows_.SetForeground(other)) << "thread 3 is in front now";
}

TEST_F(FakeWindowsTest, RestoreTakesTheWindowsDelay) {
  const WindowHandle w = windows_.Add({.className = "A", .minimised = true, .restoreDelayMs = 30});
  // Success means that the request was accepted; the window stays minimised until 30 virtual
  // milliseconds have passed, so callers have to wait for it.
  EXPECT_TRUE(windows_.Restore(w));
  EXPECT_TRUE(windows_.IsMinimised(w));
  desktop_.SleepMilliseconds(29);
  EXPECT_TRUE(windows_.IsMinimised(w));
  desktop_.SleepMilliseconds(1);
  EXPECT_FALSE(windows_.IsMinimised(w));
}

TEST_F(FakeWindowsTest, IdleWaitsSpendVirtualTime) {
  // The idle time is a point on the clock, not a duration. Waiting 100 from time 0 times out at
  // 100, and the second wait ends at 120 as soon as the process is idle. Process 30 never gets
  // idle and uses up its 50, reaching 170. Process 40 is unknown and fails without spending time.
  windows_.SetProcessIdleAt(20, 120);
  windows_.SetProcessIdleAt(30, std::nullopt);
  EXPECT_EQ(windows_.WaitForIdle(20, 100), IdleWaitResult::kTimedOut);
  EXPECT_EQ(desktop_.NowMilliseconds(), 100u);
  EXPECT_EQ(windows_.WaitForIdle(20, 100), IdleWaitResult::kIdle);
  EXPECT_EQ(desktop_.NowMilliseconds(), 120u);
  EXPECT_EQ(windows_.WaitForIdle(30, 50), IdleWaitResult::kTimedOut);
  EXPECT_EQ(desktop_.NowMilliseconds(), 170u);
  EXPECT_EQ(windows_.WaitForIdle(40, 50), IdleWaitResult::kFailed);
  EXPECT_EQ(desktop_.NowMilliseconds(), 170u);
}

TEST_F(FakeWindowsTest, CallsOnAWindowThatIsGoneFailQuietly) {
  const WindowHandle w = windows_.Add({.className = "A", .text = "t", .rect = {0, 0, 9, 9}});
  windows_.Destroy(w);
  EXPECT_FALSE(windows_.Exists(w));
  EXPECT_FALSE(windows_.RectOf(w));
  EXPECT_FALSE(windows_.ClientToScreen(w, {1, 1}));
  EXPECT_EQ(windows_.TextOf(w, 1024), "");
  EXPECT_FALSE(windows_.SetTextOf(w, "x"));
  EXPECT_FALSE(windows_.Move(w, 0, 0, 1, 1));
  EXPECT_EQ(windows_.OwnerOf(w).thread, 0u);
  // At is the exception: it throws for a dead handle where the calls above return an empty or
  // false result.
  EXPECT_THROW(windows_.At(w), std::logic_error);
}

}  // namespace
}  // namespace tapwright
