/*
 * Plays scripts through the real Win32 platform into a running notepad and reads its Edit back to
 * see what was typed. Each test first calls Prepare, because the input goes to whichever window
 * has the focus. Playing and reading are apart in time: the keys are queued for another process,
 * so the tests wait for the text and do not read it once. The last test skips the player and hands
 * keyboard and mouse records to the input device itself.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "notepad_session.h"
#include "platform/win32/wide_text.h"
#include "platform/win32/win32_platform.h"
#include "player/script_player.h"

namespace tapwright {
namespace {

using testing::NotepadSession;

// Each call has its own player and block state, so a later script cannot lean on what an earlier
// one left there.
void Play(Platform& platform, std::string_view script) {
  PlayerState state;
  BlockState blocks;
  ScriptPlayer(platform, state, blocks).PlayOnce(script);
}

// The high bit says the key is down now; the other bits are masked off.
bool KeyIsDown(int vk) { return (GetAsyncKeyState(vk) & 0x8000) != 0; }

class NotepadPlaybackTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(notepad_.ready()) << "notepad did not show its window";
    title_ = WideToUtf8(notepad_.Title());
    ASSERT_FALSE(title_.empty());
  }

  // Starts from an empty, focused Edit.
  void Prepare() {
    notepad_.Clear();
    ASSERT_TRUE(notepad_.Focus()) << "notepad \"" << title_ << "\" did not take the foreground and focus";
  }

  NotepadSession notepad_;
  std::string title_;
  Win32Platform system_;
};

struct TypingCase {
  const char* what;
  const char* script;
  const wchar_t* expected;
};

TEST_F(NotepadPlaybackTest, ScriptLinesArriveAsTyping) {
  // Numbers depend on their length here: "1" presses a key, while "20" is a wait and leaves no
  // text.
  const std::vector<TypingCase> cases = {
      {"KEY types each character", "KEY Hello", L"Hello"},
      {"KEY adds Shift for capitals and symbols", "KEY Hello, World!", L"Hello, World!"},
      {"Enter breaks the line", "KEY ab\r\nEnter\r\nKEY cd", L"ab\r\ncd"},
      {"BackSpace takes back one character", "KEY abc\r\nBackSpace\r\nKEY d", L"abd"},
      {"a single digit is its key, not a wait", "1\r\n2\r\n3", L"123"},
      {"Shift stays down across lines", "Shift Down\r\na\r\nShift Up\r\nb", L"Ab"},
      {"comments, blanks and short waits type nothing", "' KEY x\r\n\r\n  KEY y  \r\n20\r\nz", L"yz"},
  };
  for (const TypingCase& c : cases) {
    SCOPED_TRACE(c.what);
    // An ASSERT inside Prepare leaves only Prepare; this wrapper ends the test too, before keys go
    // to a wrong window.
    ASSERT_NO_FATAL_FAILURE(Prepare());
    Play(system_.platform(), c.script);
    EXPECT_EQ(WideToUtf8(notepad_.WaitForText(c.expected)), WideToUtf8(c.expected));
    EXPECT_FALSE(KeyIsDown(VK_SHIFT));
  }
}

TEST_F(NotepadPlaybackTest, AKeyLeftDownIsReleasedWhenThePlaybackEnds) {
  ASSERT_NO_FATAL_FAILURE(Prepare());
  Play(system_.platform(), "Shift Down\r\nq");
  EXPECT_EQ(WideToUtf8(notepad_.WaitForText(L"Q")), "Q");
  EXPECT_FALSE(KeyIsDown(VK_SHIFT));
  // Typing after the playback is lower case again.
  Play(system_.platform(), "w");
  EXPECT_EQ(WideToUtf8(notepad_.WaitForText(L"Qw")), "Qw");
}

TEST_F(NotepadPlaybackTest, SendInputTakesKeyboardAndMouseRecords) {
  ASSERT_NO_FATAL_FAILURE(Prepare());
  Win32InputDevice device;
  // The virtual key of a letter is its capital's code; without Shift it arrives as "x".
  const std::uint16_t x = 'X';
  const std::vector<InputRecord> keys = {
      {.type = InputType::kKeyboard, .vk = x, .scan = device.MapVirtualKeyToScan(x), .flags = 0},
      {.type = InputType::kKeyboard, .vk = x, .scan = device.MapVirtualKeyToScan(x), .flags = kKeyEventKeyUp},
  };
  EXPECT_EQ(device.SendInput(keys), 2u);
  EXPECT_EQ(WideToUtf8(notepad_.WaitForText(L"x")), "x");

  // The middle of the screen in the 0..65535 coordinates of an absolute move.
  const std::vector<InputRecord> move = {
      {.type = InputType::kMouse, .dx = 32768, .dy = 32768, .flags = kMouseEventMove | kMouseEventAbsolute},
  };
  EXPECT_EQ(device.SendInput(move), 1u);
  const int width = GetSystemMetrics(SM_CXSCREEN);
  const int height = GetSystemMetrics(SM_CYSCREEN);
  POINT cursor{};
  EXPECT_TRUE(testing::WaitUntil(
      [&] {
        // 32768 is half of the 65536 steps, so 1024 pixels give 512; one pixel is allowed for
        // rounding.
        return GetCursorPos(&cursor) && std::abs(cursor.x - width / 2) <= 1 &&
               std::abs(cursor.y - height / 2) <= 1;
      },
      2000))
      << "cursor at " << cursor.x << "," << cursor.y << " on a " << width << "x" << height << " screen";
}

}  // namespace
}  // namespace tapwright
