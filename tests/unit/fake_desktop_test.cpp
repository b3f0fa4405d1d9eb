#include "support/fake_desktop.h"

#include <gtest/gtest.h>

#include "platform/virtual_keys.h"

namespace tapwright {
namespace {

TEST(FakeDesktop, ScheduledEventsRunInTimeOrderOnceDue) {
  testing::FakeDesktop desktop;
  std::vector<int> order;
  desktop.At(20, [&] { order.push_back(2); });
  desktop.At(10, [&] {
    order.push_back(1);
    desktop.At(10, [&] { order.push_back(3); });  // already due: runs in the same pump
  });
  desktop.ProcessPendingEvents();
  EXPECT_TRUE(order.empty());
  desktop.SleepMilliseconds(15);
  desktop.ProcessPendingEvents();
  EXPECT_EQ(order, (std::vector<int>{1, 3}));
  desktop.SleepMilliseconds(5);
  desktop.ProcessPendingEvents();
  EXPECT_EQ(order, (std::vector<int>{1, 3, 2}));
}

TEST(FakeDesktop, InjectedEventsChangeTheKeyState) {
  testing::FakeDesktop desktop;
  InputRecord shift;
  shift.vk = 16;
  InputRecord left;
  left.type = InputType::kMouse;
  left.flags = kMouseEventLeftDown;
  const InputRecord records[] = {shift, left};
  EXPECT_EQ(desktop.SendInput(records), 2u);
  EXPECT_TRUE(desktop.keyDown[vk::kShift]);
  EXPECT_TRUE(desktop.keyDown[vk::kLeftButton]);
  shift.flags = kKeyEventKeyUp;
  left.flags = kMouseEventLeftUp;
  const InputRecord releases[] = {shift, left};
  desktop.SendInput(releases);
  EXPECT_FALSE(desktop.keyDown[vk::kShift]);
  EXPECT_FALSE(desktop.keyDown[vk::kLeftButton]);
}

TEST(FakeDesktop, JisLayoutAnswers) {
  testing::FakeDesktop desktop;
  EXPECT_EQ(desktop.KeyForCharacter(U'a'), 'A');
  EXPECT_EQ(desktop.KeyForCharacter(U'A'), 0x100 | 'A');
  EXPECT_EQ(desktop.KeyForCharacter(U'@'), 0xC0);         // its own key on JIS
  EXPECT_EQ(desktop.KeyForCharacter(U'"'), 0x100 | '2');  // Shift+2 on JIS
  EXPECT_EQ(desktop.KeyForCharacter(U'あ'), -1);
}

TEST(FakeDesktop, PathsIgnoreLetterCaseAndSlashDirection) {
  testing::FakeDesktop desktop;
  desktop.AddFolder("C:\\Work");
  desktop.AddFile("C:\\Work\\A.tpw", "x");
  EXPECT_EQ(desktop.GetPathKind("c:/work"), PathKind::kFolder);
  EXPECT_EQ(desktop.GetPathKind("c:\\WORK\\a.TPW"), PathKind::kFile);
  EXPECT_EQ(desktop.GetPathKind("c:\\work\\b.tpw"), PathKind::kMissing);
  EXPECT_EQ(desktop.ReadFileBytes("c:\\work\\a.tpw"), "x");
  EXPECT_FALSE(desktop.ReadFileBytes("c:\\work"));
}

}  // namespace
}  // namespace tapwright
