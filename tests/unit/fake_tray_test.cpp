/*
 * Checks a tray icon that remembers whether it is shown and with which picture, and logs the calls
 * that take effect. Add, Modify and Remove change this state, RestartShell puts a shown icon back,
 * and Click reaches the handler while the icon is shown.
 */
#include "support/fake_tray.h"

#include <gtest/gtest.h>

#include <vector>

namespace tapwright {
namespace {

using Change = testing::FakeTray::Change;
using Call = testing::FakeTray::Call;

TEST(FakeTray, AShownIconComesBackAfterTheShellRestartsAndARemovedOneDoesNot) {
  testing::FakeTray tray;
  EXPECT_TRUE(tray.Add(WindowIcon::kIdle));
  tray.Modify(WindowIcon::kPlaying);
  // The icon is added again with its latest picture, so the third logged call is an add with
  // kPlaying, not kIdle.
  tray.RestartShell();
  EXPECT_TRUE(tray.IsShown());
  EXPECT_EQ(tray.icon(), WindowIcon::kPlaying);
  tray.Remove();
  // With the icon removed, this restart and the Modify and Remove after it leave no trace, which
  // is why the log ends at four calls.
  tray.RestartShell();
  tray.Modify(WindowIcon::kRecording);
  tray.Remove();
  EXPECT_FALSE(tray.IsShown());
  EXPECT_EQ(tray.calls, (std::vector<Call>{{Change::kAdd, WindowIcon::kIdle},
                                           {Change::kModify, WindowIcon::kPlaying},
                                           {Change::kAdd, WindowIcon::kPlaying},
                                           {Change::kRemove, WindowIcon::kPlaying}}));
}

TEST(FakeTray, AddingAShownIconChangesItsPicture) {
  testing::FakeTray tray;
  ASSERT_TRUE(tray.Add(WindowIcon::kIdle));
  // Succeeds but is logged as kModify, since a second add must not make a second icon.
  EXPECT_TRUE(tray.Add(WindowIcon::kKeyRapidFire));
  EXPECT_EQ(tray.icon(), WindowIcon::kKeyRapidFire);
  EXPECT_EQ(tray.calls.back(), (Call{Change::kModify, WindowIcon::kKeyRapidFire}));
}

TEST(FakeTray, ARefusedAddLeavesNoIcon) {
  testing::FakeTray tray;
  tray.refuseAdd = true;
  EXPECT_FALSE(tray.Add(WindowIcon::kIdle));
  EXPECT_FALSE(tray.IsShown());
  EXPECT_FALSE(tray.icon());
}

TEST(FakeTray, ClicksReachTheHandlerOnlyWhileTheIconIsShown) {
  testing::FakeTray tray;
  std::vector<TrayClick> clicks;
  tray.SetHandler([&](TrayClick click) { clicks.push_back(click); });
  // Comes before Add, so it is lost and not kept for later; the click after Remove is dropped in
  // the same way.
  tray.Click(TrayClick::kLeftButtonDown);
  ASSERT_TRUE(tray.Add(WindowIcon::kIdle));
  tray.Click(TrayClick::kRightButtonDown);
  tray.Click(TrayClick::kLeftButtonDown);
  tray.Remove();
  tray.Click(TrayClick::kRightButtonDown);
  EXPECT_EQ(clicks, (std::vector<TrayClick>{TrayClick::kRightButtonDown, TrayClick::kLeftButtonDown}));
}

}  // namespace
}  // namespace tapwright
