#include "player/character_strokes.h"

#include <gtest/gtest.h>

#include "support/fake_desktop.h"

namespace tapwright {
namespace {

TEST(IsJisLayout, TheJapaneseLanguageWithTheJisKeysOnly) {
  testing::FakeDesktop desktop;
  const std::pair<KeyboardLayout, bool> cases[] = {
      {testing::kJisLayout, true},
      {testing::kUsLayout, false},
      {testing::kGermanLayout, false},
      // The language alone does not make the keys.
      {testing::kJapaneseUsKeyboardLayout, false},
      {KeyboardLayout{0x0411}, false},
  };
  for (const auto& [layout, jis] : cases) {
    EXPECT_EQ(IsJisLayout(layout, desktop), jis) << std::hex << layout.handle;
  }
}

TEST(TargetTypingLayout, SaysWhetherTheForegroundWindowsLayoutIsJis) {
  testing::FakeDesktop desktop;
  EXPECT_EQ(TargetTypingLayout(desktop.windows, desktop).layout, testing::kJisLayout);
  EXPECT_TRUE(TargetTypingLayout(desktop.windows, desktop).jis);
  desktop.threadLayouts[5] = testing::kGermanLayout;
  desktop.windows.foreground = desktop.windows.Add({.className = "Edit", .thread = 5});
  const TypingLayout target = TargetTypingLayout(desktop.windows, desktop);
  EXPECT_EQ(target.layout, testing::kGermanLayout);
  EXPECT_FALSE(target.jis);
}

}  // namespace
}  // namespace tapwright
