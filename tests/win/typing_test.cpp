// The KEY command typing into Wine's notepad on the keyboard layout the X server gives: what the layout has
// keys for goes as those keys, the rest as the characters themselves, and the clipboard stays the user's.
// Run once on the US keymap and once with the X keymap switched to the Japanese one (typing_test.sh).
#include <windows.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "notepad_session.h"
#include "platform/win32/wide_text.h"
#include "platform/win32/win32_platform.h"
#include "player/character_strokes.h"
#include "player/script_player.h"

namespace tapwright {
namespace {

using testing::NotepadSession;

class TypingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(notepad_.ready()) << "notepad did not show its window";
    notepad_.Clear();
    ASSERT_TRUE(notepad_.Focus()) << "notepad did not take the foreground and focus";
  }

  void Play(std::string_view script) {
    PlayerState state;
    BlockState blocks;
    ScriptPlayer(system_.platform(), state, blocks).PlayOnce(script);
  }

  NotepadSession notepad_;
  Win32Platform system_;
};

TEST_F(TypingTest, SaysWhichLayoutNotepadTypesWith) {
  Platform& platform = system_.platform();
  const DWORD notepadThread = GetWindowThreadProcessId(notepad_.window(), nullptr);
  const TypingLayout target = TargetTypingLayout(platform.windows, platform.input);
  std::printf("notepad's thread layout %08llx, this thread's %08llx, the KEY command's %08llx (%s)\n",
              static_cast<unsigned long long>(platform.input.LayoutOfThread(notepadThread).handle),
              static_cast<unsigned long long>(platform.input.LayoutOfThread(0).handle),
              static_cast<unsigned long long>(target.layout.handle), target.jis ? "JIS" : "not JIS");
  EXPECT_EQ(target.layout, platform.input.LayoutOfThread(notepadThread));
  // The keymap the X server has decides, and the wrapper says which one the test expects.
  const char* expected = std::getenv("TAPWRIGHT_EXPECTED_KEYMAP");
  ASSERT_NE(expected, nullptr) << "run through typing_test.sh";
  EXPECT_EQ(target.jis, std::string(expected) == "jp");
}

TEST_F(TypingTest, TextArrivesAsWritten) {
  struct Case {
    const char* what;
    const char* script;
    const wchar_t* expected;
  };
  const std::vector<Case> cases = {
      {"kanji and accents between letters", "KEY abc日本語def é ü", L"abc日本語def é ü"},
      {"the symbols of the US keyboard", "KEY symbols: @#(1+2)=3: ~`[]{}\\|;'\",.<>/?_-*&^%$!",
       L"symbols: @#(1+2)=3: ~`[]{}\\|;'\",.<>/?_-*&^%$!"},
      {"kana, punctuation and an emoji", "KEY 日本語のテキスト、émoji 😀", L"日本語のテキスト、émoji 😀"},
      {"capitals and full-width letters", "KEY Zoë ＡＢＣ Ω", L"Zoë ＡＢＣ Ω"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    notepad_.Clear();
    Play(c.script);
    EXPECT_EQ(WideToUtf8(notepad_.WaitForText(c.expected)), WideToUtf8(c.expected));
    EXPECT_FALSE(GetAsyncKeyState(VK_SHIFT) & 0x8000);
    EXPECT_FALSE(GetAsyncKeyState(VK_CONTROL) & 0x8000);
    EXPECT_FALSE(GetAsyncKeyState(VK_MENU) & 0x8000);
  }
}

TEST_F(TypingTest, TheClipboardStaysTheUsers) {
  ASSERT_TRUE(system_.platform().clipboard.SetClipboardText("the user's own"));
  const DWORD sequence = GetClipboardSequenceNumber();
  Play("KEY 日本語のテキスト、émoji 😀");
  EXPECT_EQ(WideToUtf8(notepad_.WaitForText(L"日本語のテキスト、émoji 😀")), "日本語のテキスト、émoji 😀");
  EXPECT_EQ(GetClipboardSequenceNumber(), sequence);
  EXPECT_EQ(system_.platform().clipboard.GetClipboardText(), "the user's own");
}

}  // namespace
}  // namespace tapwright
