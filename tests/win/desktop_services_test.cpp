// The input hooks, the key state and the tray icon of the Win32 platform, against the real desktop: real
// pointer moves come from xdotool, started as the Unix program it is.
#include <windows.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "child_process.h"
#include "fixture_window.h"
#include "platform/win32/win32_input_device.h"
#include "platform/win32/win32_input_hooks.h"
#include "platform/win32/win32_tray.h"
#include "wait_until.h"
#include "xdotool.h"

namespace tapwright {
namespace {

using testing::FixtureWindow;
using testing::WaitUntil;

// Set by main from the command line before the tests run; StartXdotool below passes it on with
// each command.
std::wstring xdotool;

constexpr DWORD kHookTimeoutMs = 5000;

// The hooks are called from this thread's message processing.
template <typename Condition>
bool PumpUntil(Condition condition, DWORD timeoutMs) {
  // Each poll empties the message queue before it asks the condition, so whatever a handler stored
  // during that pass counts at once. Handlers and condition share this thread, so the vectors they
  // fill need no lock.
  return WaitUntil(
      [&] {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
          TranslateMessage(&message);
          DispatchMessageW(&message);
        }
        return condition();
      },
      timeoutMs);
}

bool StartXdotool(const std::wstring& arguments) { return testing::StartXdotool(xdotool, arguments); }

INPUT MouseMoveTo(POINT screen) {
  INPUT input{};
  input.type = INPUT_MOUSE;
  // Absolute moves are given in units of 0 to 65535 across the primary screen. Dividing by the
  // size less one puts the last pixel on 65535: on a 1920 wide screen x = 1919 gives 65535, and x
  // = 960 gives 32785 after MulDiv's rounding.
  input.mi.dx = MulDiv(screen.x, 65535, GetSystemMetrics(SM_CXSCREEN) - 1);
  input.mi.dy = MulDiv(screen.y, 65535, GetSystemMetrics(SM_CYSCREEN) - 1);
  input.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
  return input;
}

// The window is shared by the whole suite, while GoogleTest builds a new object, and so new hooks_
// and input_, for each test.
class InputHooksTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { fixture_ = new FixtureWindow(); }
  static void TearDownTestSuite() {
    delete fixture_;
    fixture_ = nullptr;
  }
  // A fatal failure here makes GoogleTest skip the test's body, so no test runs against a window
  // that did not show.
  void SetUp() override { ASSERT_TRUE(fixture_->ready()) << "the fixture window did not show"; }

  inline static FixtureWindow* fixture_ = nullptr;
  Win32InputHooks hooks_;
  Win32InputDevice input_;
};

TEST_F(InputHooksTest, TheMouseHookSeesTheUsersMovesUntaggedAndTheProgramsTagged) {
  std::vector<MouseHookEvent> moves;
  ASSERT_TRUE(hooks_.InstallMouseHook([&](const MouseHookEvent& event) {
    if (event.action == MouseHookAction::kMove) moves.push_back(event);
    return HookVerdict::kPass;
  }));
  const POINT user = FixtureWindow::ToScreen({310, 280});
  ASSERT_TRUE(StartXdotool(L"mousemove " + std::to_wstring(user.x) + L" " + std::to_wstring(user.y)))
      << GetLastError();
  // One event must match in all three ways: the exact point, not injected, and without the
  // program's tag. Other moves in between do no harm.
  const auto userMoveSeen = [&] {
    return std::any_of(moves.begin(), moves.end(), [&](const MouseHookEvent& event) {
      return event.point == ScreenPoint{user.x, user.y} && !event.injected && !IsOwnInput(event.extraInfo);
    });
  };
  EXPECT_TRUE(PumpUntil(userMoveSeen, kHookTimeoutMs)) << moves.size() << " moves seen";

  // Drops the moves of the first half, so that the count printed on a failure covers the program's
  // move alone.
  moves.clear();
  const POINT program = FixtureWindow::ToScreen({330, 290});
  InputRecord record;
  record.type = InputType::kMouse;
  // Only the scaled coordinates are taken from this INPUT. The move itself goes out through
  // input_, the device whose tag IsOwnInput is to find.
  const INPUT absolute = MouseMoveTo(program);
  record.dx = absolute.mi.dx;
  record.dy = absolute.mi.dy;
  record.flags = kMouseEventMove | kMouseEventAbsolute;
  const InputRecord records[] = {record};
  ASSERT_EQ(input_.SendInput(records), 1u);
  const auto programMoveSeen = [&] {
    return std::any_of(moves.begin(), moves.end(), [&](const MouseHookEvent& event) {
      return event.point == ScreenPoint{program.x, program.y} && event.injected &&
             IsOwnInput(event.extraInfo);
    });
  };
  EXPECT_TRUE(PumpUntil(programMoveSeen, kHookTimeoutMs)) << moves.size() << " moves seen";
}

TEST_F(InputHooksTest, TheProgramsWheelIsTaggedWithItsTurn) {
  ASSERT_TRUE(fixture_->TakeForeground());
  std::vector<MouseHookEvent> wheels;
  ASSERT_TRUE(hooks_.InstallMouseHook([&](const MouseHookEvent& event) {
    if (event.action == MouseHookAction::kWheel) wheels.push_back(event);
    return HookVerdict::kPass;
  }));
  // Two wheel notches of 120 towards the user. The sign matters: the hook gets the turn as a
  // 16-bit word, and -240 read as unsigned would be 65296.
  input_.SendWheel(-240);
  ASSERT_TRUE(PumpUntil([&] { return !wheels.empty(); }, kHookTimeoutMs));
  EXPECT_EQ(wheels[0].wheelDelta, -240);
  EXPECT_TRUE(wheels[0].injected);
  EXPECT_TRUE(IsOwnInput(wheels[0].extraInfo));
}

TEST_F(InputHooksTest, TheKeyboardHookSeesTheProgramsKeysAndTheKeyStateFollowsThem) {
  // Injected keys go to the foreground window, so the fixture window is put there to receive them.
  ASSERT_TRUE(fixture_->TakeForeground());
  // Takes every key without a filter, so a stray or repeated one breaks the exact count of two
  // below.
  std::vector<KeyHookEvent> keys;
  ASSERT_TRUE(hooks_.InstallKeyboardHook([&](const KeyHookEvent& event) {
    keys.push_back(event);
    return HookVerdict::kPass;
  }));
  InputRecord press;
  press.vk = VK_SHIFT;
  press.scan = input_.MapVirtualKeyToScan(VK_SHIFT);
  const InputRecord down[] = {press};
  ASSERT_EQ(input_.SendInput(down), 1u);
  // The state is asked only once the hook has seen the press, and the release is sent only after
  // that, so the two checks cannot overlap.
  ASSERT_TRUE(PumpUntil([&] { return !keys.empty(); }, kHookTimeoutMs));
  EXPECT_TRUE(input_.IsKeyDownNow(VK_SHIFT));
  // Key and scan code stay as they were; only the flag turns the press into a release, which is
  // why one scan code fits both events below.
  press.flags = kKeyEventKeyUp;
  const InputRecord up[] = {press};
  ASSERT_EQ(input_.SendInput(up), 1u);
  ASSERT_TRUE(PumpUntil([&] { return keys.size() >= 2; }, kHookTimeoutMs));
  EXPECT_FALSE(input_.IsKeyDownNow(VK_SHIFT));

  ASSERT_EQ(keys.size(), 2u);
  for (const KeyHookEvent& key : keys) {
    EXPECT_TRUE(key.injected);
    EXPECT_TRUE(IsOwnInput(key.extraInfo));
    EXPECT_EQ(key.scan, press.scan);
  }
  EXPECT_FALSE(keys[0].keyUp);
  EXPECT_TRUE(keys[1].keyUp);
}

TEST_F(InputHooksTest, ASwallowedKeyLeavesTheKeyUpAndARemovedHookSeesNothing) {
  ASSERT_TRUE(fixture_->TakeForeground());
  int seen = 0;
  ASSERT_TRUE(hooks_.InstallKeyboardHook([&](const KeyHookEvent& event) {
    // A low-level hook may report the plain Ctrl key as the left one, so both codes count. Other
    // keys pass.
    if (event.vk != VK_CONTROL && event.vk != VK_LCONTROL) return HookVerdict::kPass;
    ++seen;
    return HookVerdict::kSwallow;
  }));
  InputRecord press;
  press.vk = VK_CONTROL;
  const InputRecord down[] = {press};
  ASSERT_EQ(input_.SendInput(down), 1u);
  ASSERT_TRUE(PumpUntil([&] { return seen == 1; }, kHookTimeoutMs));
  // The hook runs before the system updates the key state, so a swallowed press must not show
  // there.
  EXPECT_FALSE(input_.IsKeyDownNow(VK_CONTROL));

  // The same press is sent again without the hook: now it must reach the key state, and seen must
  // stay at 1.
  hooks_.RemoveKeyboardHook();
  ASSERT_EQ(input_.SendInput(down), 1u);
  EXPECT_TRUE(PumpUntil([&] { return input_.IsKeyDownNow(VK_CONTROL); }, kHookTimeoutMs));
  // This press got through, so it needs a release; otherwise Ctrl would stay held for the tests
  // that follow.
  press.flags = kKeyEventKeyUp;
  const InputRecord up[] = {press};
  input_.SendInput(up);
  EXPECT_EQ(seen, 1);
}

TEST_F(InputHooksTest, OnlyOneObjectAtATimeHoldsAKindOfHook) {
  const auto pass = [](const MouseHookEvent&) { return HookVerdict::kPass; };
  ASSERT_TRUE(hooks_.InstallMouseHook(pass));
  Win32InputHooks other;
  // The refusal must leave the first owner's hook in place, as the next line installs through
  // hooks_ again. Once hooks_ lets go, the other object gets its turn.
  EXPECT_FALSE(other.InstallMouseHook(pass));
  EXPECT_TRUE(hooks_.InstallMouseHook(pass)) << "the owner may replace its handler";
  hooks_.RemoveMouseHook();
  EXPECT_TRUE(other.InstallMouseHook(pass));
}

TEST(Win32Tray, TheIconIsAddedChangedAndRemoved) {
  Win32Tray tray;
  std::vector<WindowIcon> asked;
  tray.SetIconSource([&](WindowIcon icon) {
    asked.push_back(icon);
    // A shared system icon, which nobody has to destroy.
    return LoadIconW(nullptr, IDI_APPLICATION);
  });
  ASSERT_TRUE(tray.Add(WindowIcon::kIdle));
  EXPECT_TRUE(tray.IsShown());
  tray.Modify(WindowIcon::kPlaying);
  EXPECT_TRUE(tray.Add(WindowIcon::kRecording)) << "a shown icon changes its picture";
  tray.Remove();
  EXPECT_FALSE(tray.IsShown());
  // With no icon shown, both calls must do nothing: a request to the source here would add a
  // fourth entry to the list compared below.
  tray.Remove();
  tray.Modify(WindowIcon::kIdle);
  EXPECT_EQ(asked, (std::vector<WindowIcon>{WindowIcon::kIdle, WindowIcon::kPlaying, WindowIcon::kRecording}))
      << "the picture of each icon shown";
  EXPECT_TRUE(tray.Add(WindowIcon::kIdle)) << "an icon removed can come again";
}

TEST(Win32Tray, AShownIconIsAddedAgainWhenTheTaskbarComesBack) {
  Win32Tray tray;
  std::vector<WindowIcon> asked;
  tray.SetIconSource([&](WindowIcon icon) {
    asked.push_back(icon);
    return LoadIconW(nullptr, IDI_APPLICATION);
  });
  // Windows gives the same number to everyone who registers this text, so the test can send the
  // very message that a starting shell does.
  const UINT taskbarCreated = RegisterWindowMessageW(L"TaskbarCreated");
  ASSERT_NE(taskbarCreated, 0u);
  ASSERT_TRUE(tray.Add(WindowIcon::kPlaying));
  // Forgets the request made by Add, so that what arrives next can only come from the broadcast.
  asked.clear();
  // What a new shell broadcasts: it must reach the hidden window.
  ASSERT_TRUE(SendNotifyMessageW(HWND_BROADCAST, taskbarCreated, 0, 0));
  EXPECT_TRUE(PumpUntil([&] { return !asked.empty(); }, 3000));
  EXPECT_EQ(asked, std::vector<WindowIcon>{WindowIcon::kPlaying});

  tray.Remove();
  asked.clear();
  ASSERT_TRUE(SendNotifyMessageW(HWND_BROADCAST, taskbarCreated, 0, 0));
  // The condition is never true, so this pumps for the full 300 ms and gives a late reaction time
  // to appear.
  PumpUntil([] { return false; }, 300);
  EXPECT_TRUE(asked.empty()) << "a removed icon stays away";
}

TEST(Win32Tray, WithoutASourceTheIconShowsNoPicture) {
  Win32Tray tray;
  EXPECT_TRUE(tray.Add(WindowIcon::kIdle));
  tray.Remove();
}

}  // namespace
}  // namespace tapwright

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  // Runs after InitGoogleTest, which takes its own flags out of argv. Without a path the program
  // ends with 2 before any test starts.
  const std::optional<std::wstring> path = tapwright::testing::PathArgument(argc, argv, "PATH-OF-XDOTOOL");
  if (!path) return 2;
  tapwright::xdotool = *path;
  return RUN_ALL_TESTS();
}
