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
#include "player/input_module.h"
#include "player/key_commands.h"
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
      // The generic modifier keys, each from the side the line names.
      {"Ctrl Down\r\nCtrl Up", {VK_CONTROL, 0x1D, false}},
      {"RCtrl Down\r\nRCtrl Up", {VK_CONTROL, 0x1D, true}},
      {"Alt Down\r\nAlt Up", {VK_MENU, 0x38, false}},
      {"RAlt Down\r\nRAlt Up", {VK_MENU, 0x38, true}},
      {"Shift Down\r\nShift Up", {VK_SHIFT, 0x2A, false}},
      {"RShift Down\r\nRShift Up", {VK_SHIFT, 0x36, false}},
  };
  for (const auto& [script, key] : cases) {
    EXPECT_EQ(DownsSeen(script, 1), std::vector<SeenKey>{key}) << script;
  }
}

bool IsDown(int vk) { return (GetAsyncKeyState(vk) & 0x8000) != 0; }

TEST_F(KeyPositionsTest, TheSystemHoldsTheSideALineNamesAndItsReleaseLetsThatSideGo) {
  struct Case {
    std::string_view down;
    std::string_view up;
    int held;   // the sided key the system holds after the down line
    int other;  // its twin, never down
  };
  const Case cases[] = {
      {"ctrl down", "ctrl up", VK_LCONTROL, VK_RCONTROL},
      {"rctrl down", "rctrl up", VK_RCONTROL, VK_LCONTROL},
      {"rctrl down", "ctrl up", VK_RCONTROL, VK_LCONTROL},
      {"lalt down", "ralt up", VK_LMENU, VK_RMENU},
      {"ralt down", "ralt up", VK_RMENU, VK_LMENU},
  };
  InputModule input(system_.platform().input);
  KeyCommands keys(system_.platform(), input);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.down) + ", " + std::string(c.up));
    keys.PlayKeyLine(c.down);
    EXPECT_TRUE(WaitUntil([&] { return IsDown(c.held); }, kHookTimeoutMs));
    EXPECT_FALSE(IsDown(c.other));
    keys.PlayKeyLine(c.up);
    EXPECT_TRUE(WaitUntil([&] { return !IsDown(c.held); }, kHookTimeoutMs)) << "the held side is let go";
    EXPECT_FALSE(IsDown(c.other));
  }
  // Which Shift the system holds for the right one's scan code is its own affair (Wine holds the left one for
  // both); what the line pressed, its release lets go.
  for (const std::string_view up : {"shift up", "rshift up"}) {
    keys.PlayKeyLine("rshift down");
    EXPECT_TRUE(WaitUntil([&] { return IsDown(VK_SHIFT); }, kHookTimeoutMs));
    keys.PlayKeyLine(up);
    EXPECT_TRUE(WaitUntil([&] { return !IsDown(VK_SHIFT) && !IsDown(VK_LSHIFT) && !IsDown(VK_RSHIFT); },
                          kHookTimeoutMs))
        << up;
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
