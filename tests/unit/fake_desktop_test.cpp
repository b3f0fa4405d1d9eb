#include "support/fake_desktop.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>

#include "platform/virtual_keys.h"

namespace tapwright {
namespace {

TEST(FakeDesktop, ScheduledEventsRunInTimeOrderOnceDue) {
  testing::FakeDesktop desktop;
  std::vector<int> order;
  // Scheduled first but due last, so running events in the order they were added would fail.
  desktop.At(20, [&] { order.push_back(2); });
  desktop.At(10, [&] {
    order.push_back(1);
    // Times are absolute: the clock stands at 15 here, so 10 has passed. The result {1, 3} shows
    // that the pump also picks up events added while it runs.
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
  // The low byte is the key and 0x100 stands for Shift. A character that no key types gives -1.
  EXPECT_EQ(desktop.KeyForCharacter(U'A'), 0x100 | 'A');
  EXPECT_EQ(desktop.KeyForCharacter(U'@'), 0xC0);         // its own key on JIS
  EXPECT_EQ(desktop.KeyForCharacter(U'"'), 0x100 | '2');  // Shift+2 on JIS
  EXPECT_EQ(desktop.KeyForCharacter(U'あ'), -1);
}

TEST(FakeDesktop, EachThreadTypesWithItsLayout) {
  testing::FakeDesktop desktop;
  desktop.threadLayouts[9] = testing::kGermanLayout;
  EXPECT_EQ(desktop.LayoutOfThread(0), testing::kJisLayout);
  EXPECT_EQ(desktop.LayoutOfThread(3), testing::kJisLayout) << "a thread without one has the program's";
  EXPECT_EQ(desktop.LayoutOfThread(9), testing::kGermanLayout);
  const std::tuple<KeyboardLayout, char32_t, std::optional<LayoutKey>> cases[] = {
      {testing::kJisLayout, U'@', LayoutKey{0xC0, 0}},
      {testing::kUsLayout, U'@', LayoutKey{'2', kLayoutShift}},
      {testing::kUsLayout, U'"', LayoutKey{0xDE, kLayoutShift}},
      {testing::kGermanLayout, U'@', LayoutKey{'Q', kLayoutCtrl | kLayoutAlt}},
      {testing::kGermanLayout, U'^', LayoutKey{0xDC, 0, true}},
      {testing::kGermanLayout, U'ü', LayoutKey{0xBA, 0}},
      {testing::kUsLayout, U'ü', std::nullopt},
      {KeyboardLayout{0x1234}, U'a', std::nullopt},
  };
  for (const auto& [layout, ch, key] : cases) {
    EXPECT_EQ(desktop.KeyForCharacterOn(layout, ch), key)
        << std::hex << layout.handle << " " << static_cast<std::uint32_t>(ch);
  }
  desktop.programLayout = testing::kUsLayout;
  EXPECT_EQ(desktop.KeyForCharacter(U'@'), 0x100 | '2') << "the calling thread's layout";
}

TEST(FakeDesktop, ACharacterSentAsItselfPassesTheHooksAsAPacketAndIsTyped) {
  testing::FakeDesktop desktop;
  std::vector<std::pair<std::uint16_t, std::uint16_t>> seen;
  desktop.hooks.InstallKeyboardHook([&](const KeyHookEvent& event) {
    seen.emplace_back(event.vk, event.scan);
    return HookVerdict::kPass;
  });
  InputRecord down;
  down.scan = 0x65E5;  // 日
  down.flags = kKeyEventUnicode;
  InputRecord up = down;
  up.flags |= kKeyEventKeyUp;
  const InputRecord records[] = {down, up};
  EXPECT_EQ(desktop.SendInput(records), 2u);
  EXPECT_EQ(seen, (std::vector<std::pair<std::uint16_t, std::uint16_t>>{{0xE7, 0x65E5}, {0xE7, 0x65E5}}));
  EXPECT_EQ(std::count(desktop.keyDown.begin(), desktop.keyDown.end(), true), 0);
  EXPECT_EQ(desktop.TypedText(), U"日");
}

TEST(FakeDesktop, PathsIgnoreLetterCaseAndSlashDirection) {
  testing::FakeDesktop desktop;
  desktop.AddFolder("C:\\Work");
  desktop.AddFile("C:\\Work\\A.tpw", "x");
  EXPECT_EQ(desktop.GetPathKind("c:/work"), PathKind::kFolder);
  EXPECT_EQ(desktop.GetPathKind("c:\\WORK\\a.TPW"), PathKind::kFile);
  EXPECT_EQ(desktop.GetPathKind("c:\\work\\b.tpw"), PathKind::kMissing);
  EXPECT_EQ(desktop.ReadFileBytes("c:\\work\\a.tpw"), "x");
  // The folder exists, but reading it as a file gives no content.
  EXPECT_FALSE(desktop.ReadFileBytes("c:\\work"));
}

}  // namespace
}  // namespace tapwright
