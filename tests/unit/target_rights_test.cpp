#include "player/target_rights.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/virtual_keys.h"
#include "support/script_harness.h"

namespace tapwright {
namespace {

using testing::ScriptHarness;
using Messages = std::vector<std::string>;

constexpr std::uint32_t kMedium = 0x2000;
constexpr std::uint32_t kHigh = 0x3000;

// A playback over the fake desktop with what the watch says collected; the program runs at medium level.
struct RightsBench {
  RightsBench() {
    h.scriptPlayer.Rights().onOutOfReach = [this](std::string_view message) { told.emplace_back(message); };
    editor = h.windows.Add({.className = "Notepad", .text = "メモ帳", .process = 30});
    admin = h.windows.Add({.className = "RegEdit", .text = "レジストリ エディター", .process = 40});
    h.windows.foreground = editor;
  }
  void Play(const std::string& script) {
    h.scriptPlayer.Rights().StartPlayback();
    h.Play(script);
  }

  ScriptHarness h;
  WindowHandle editor = 0;
  WindowHandle admin = 0;
  Messages told;
};

TEST(TargetRightsWatch, SaysOnceWhenTheWindowInFrontHasMoreRights) {
  struct Case {
    const char* name;
    std::optional<std::uint32_t> editorLevel;
    Messages told;
  };
  const Case cases[] = {
      {"same level", kMedium, {}},
      {"lower level", 0x1000, {}},
      {"higher level", kHigh, {OutOfReachMessage("メモ帳")}},
      {"cannot be looked at", std::nullopt, {OutOfReachMessage("メモ帳")}},
  };
  for (const Case& c : cases) {
    RightsBench b;
    b.h.desktop.processes.integrityLevels[30] = c.editorLevel;
    b.Play("KEY ab\r\nEnter\r\nLMouse Down(1,1)\r\nLMouse Up(1,1)\r\nKEY c");
    EXPECT_EQ(b.told, c.told) << c.name;
    // The playback goes on: what can arrive still does.
    EXPECT_EQ(b.h.desktop.TypedText(), U"ab\rc") << c.name;
    EXPECT_EQ(b.h.player.CurrentLine, 0) << c.name;
  }
}

TEST(TargetRightsWatch, NamesTheWindowThatComesInFrontAndLooksAtEachWindowOnce) {
  RightsBench b;
  b.h.desktop.processes.integrityLevels[40] = kHigh;
  const WindowHandle second = b.h.windows.Add({.className = "Other", .text = "管理", .process = 41});
  b.h.desktop.processes.integrityLevels[41] = kHigh;
  b.h.desktop.At(5, [&] { b.h.windows.foreground = b.admin; });
  b.h.desktop.At(30, [&] { b.h.windows.foreground = second; });
  b.Play("KEY a\r\n20\r\nKEY b\r\nKEY c\r\n40\r\nKEY d");
  EXPECT_EQ(b.told, Messages{OutOfReachMessage("レジストリ エディター")});
  // The program's own level, then notepad's; then, once, the editor's: later keys ask nothing more.
  EXPECT_EQ(b.h.desktop.processes.integrityLooks, 4);
}

TEST(TargetRightsWatch, SaysItAgainInTheNextPlaybackButNotForWhatItLetsGoOfAtTheEnd) {
  RightsBench b;
  b.h.desktop.processes.integrityLevels[30] = kHigh;
  b.Play("KEY a");
  b.Play("LShift Down");
  EXPECT_EQ(b.told, (Messages{OutOfReachMessage("メモ帳"), OutOfReachMessage("メモ帳")}));
  b.told.clear();
  // The end of a playback lets go of the Shift key while the player still plays.
  b.h.scriptPlayer.Rights().StartPlayback();
  b.h.scriptPlayer.Input().ReleaseHeldInput();
  EXPECT_FALSE(b.h.desktop.keyDown[vk::kShift]);
  EXPECT_TRUE(b.told.empty());
}

TEST(TargetRightsWatch, SaysNothingWithoutItsOwnLevelOrWithoutAWindowInFront) {
  RightsBench b;
  b.h.desktop.processes.integrityLevels[30] = kHigh;
  b.h.desktop.processes.integrityLevels[0] = std::nullopt;
  b.Play("KEY a");
  b.h.desktop.processes.integrityLevels[0] = kMedium;
  b.h.windows.foreground = 0;
  b.Play("KEY b");
  EXPECT_TRUE(b.told.empty());
  EXPECT_EQ(b.h.desktop.TypedText(), U"ab");
}

}  // namespace
}  // namespace tapwright
