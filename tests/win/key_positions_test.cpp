// The keys the player sends, as a low-level keyboard hook on the real system sees them: programs that read
// scan codes (remote desktops, virtual machines) go by what the hook sees.
#include <windows.h>
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "fixture_window.h"
#include "platform/win32/win32_input_hooks.h"
#include "platform/win32/win32_platform.h"
#include "player/script_player.h"
#include "wait_until.h"

namespace tapwright {
namespace {

using testing::FixtureWindow;
using testing::WaitUntil;

constexpr DWORD kHookTimeoutMs = 3000;

struct SeenKey {
  std::uint16_t vk;
  std::uint16_t scan;
  bool extended;
  friend bool operator==(const SeenKey&, const SeenKey&) = default;
};
void PrintTo(const SeenKey& k, std::ostream* os) {
  *os << k.vk << " scan 0x" << std::hex << k.scan << std::dec << (k.extended ? " extended" : "");
}

void PumpMessages() {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

int VisibleTopLevelWindows() {
  int count = 0;
  EnumWindows(
      [](HWND window, LPARAM counter) {
        if (IsWindowVisible(window)) ++*reinterpret_cast<int*>(counter);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&count));
  return count;
}

class KeyPositionsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { fixture_ = std::make_unique<FixtureWindow>(); }
  static void TearDownTestSuite() { fixture_.reset(); }
  void SetUp() override {
    ASSERT_TRUE(fixture_->ready()) << "the fixture window did not show";
    // The keys go to our own window, where they do nothing.
    ASSERT_TRUE(fixture_->TakeForeground());
  }

  // Plays script and returns the key downs of the program's own that the hook saw, once there are downs.
  std::vector<SeenKey> DownsSeen(std::string_view script, std::size_t downs) {
    std::vector<SeenKey> seen;
    EXPECT_TRUE(hooks_.InstallKeyboardHook([&](const KeyHookEvent& event) {
      if (IsOwnInput(event.extraInfo) && !event.keyUp) seen.push_back({event.vk, event.scan, event.extended});
      return HookVerdict::kPass;
    }));
    PlayerState state;
    BlockState blocks;
    ScriptPlayer(system_.platform(), state, blocks).PlayOnce(script);
    WaitUntil(
        [&] {
          PumpMessages();
          return seen.size() >= downs;
        },
        kHookTimeoutMs);
    hooks_.RemoveKeyboardHook();
    return seen;
  }

  inline static std::unique_ptr<FixtureWindow> fixture_;
  Win32Platform system_;
  Win32InputHooks hooks_;
};

TEST_F(KeyPositionsTest, TheHookSeesEachKeysScanCodeAndTheExtendedFlagOnlyForExtendedKeys) {
  const std::pair<std::string_view, SeenKey> cases[] = {
      {"Enter", {VK_RETURN, 0x1C, false}},
      {"NumpadEnter", {VK_SEPARATOR, 0x1C, true}},
      {"↑", {VK_UP, 0x48, true}},
      {"↓", {VK_DOWN, 0x50, true}},
      {"←", {VK_LEFT, 0x4B, true}},
      {"→", {VK_RIGHT, 0x4D, true}},
      {"5", {'5', 0x06, false}},
      {"0", {'0', 0x0B, false}},
      {"numpad0", {VK_NUMPAD0, 0x52, false}},
      {"numpad1", {VK_NUMPAD1, 0x4F, false}},
      {"numpad2", {VK_NUMPAD2, 0x50, false}},
      {"numpad3", {VK_NUMPAD3, 0x51, false}},
      {"numpad4", {VK_NUMPAD4, 0x4B, false}},
      {"numpad5", {VK_NUMPAD5, 0x4C, false}},
      {"numpad6", {VK_NUMPAD6, 0x4D, false}},
      {"numpad7", {VK_NUMPAD7, 0x47, false}},
      {"numpad8", {VK_NUMPAD8, 0x48, false}},
      {"numpad9", {VK_NUMPAD9, 0x49, false}},
      {"/", {VK_DIVIDE, 0x35, true}},
      // The system reports the generic modifiers as the key that was sent: left or right.
      {"Ctrl Down\r\nCtrl Up", {VK_LCONTROL, 0x1D, false}},
      {"RCtrl Down\r\nRCtrl Up", {VK_RCONTROL, 0x1D, true}},
      {"Alt Down\r\nAlt Up", {VK_LMENU, 0x38, false}},
      {"RAlt Down\r\nRAlt Up", {VK_RMENU, 0x38, true}},
      {"RShift Down\r\nRShift Up", {VK_RSHIFT, 0x36, false}},
  };
  for (const auto& [script, key] : cases) {
    EXPECT_EQ(DownsSeen(script, 1), std::vector<SeenKey>{key}) << script;
  }
}

TEST_F(KeyPositionsTest, TheSlashLinePressesTheKeypadSlashAndOpensNoWindow) {
  // The line names a folder here, the root of the current drive: it must stay a key.
  ASSERT_EQ(system_.platform().files.GetPathKind("/"), PathKind::kFolder);
  const int windowsBefore = VisibleTopLevelWindows();
  EXPECT_EQ(DownsSeen("/", 1), (std::vector<SeenKey>{{VK_DIVIDE, 0x35, true}}));
  // A folder window would have shown by now: the line waits for its program to be ready.
  Sleep(500);
  PumpMessages();
  EXPECT_EQ(VisibleTopLevelWindows(), windowsBefore);
}

}  // namespace
}  // namespace tapwright
