// Macro files played in the editor in place of the user's script, driven with a stand-in for the playback
// that notes what the editor showed while it ran and ends as the case says.
#include "shell/macro_hotkeys.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/fake_desktop.h"
#include "support/fake_main_view.h"

namespace tapwright {
namespace {

constexpr std::string_view kMacro = "C:\\Tapwright\\Macro\\m.txt";

class MacroHotkeysTest : public ::testing::Test {
 public:
  MacroHotkeysTest() {
    desktop.AddFolder("C:\\Tapwright\\Macro");
    desktop.AddFile(std::string(kMacro), "KEY m");
    view.editorText = "KEY user";
    view.editorPlace = kUserPlace;
  }

  static constexpr EditorPlace kUserPlace{.selectionStart = 3, .selectionEnd = 5, .firstVisibleLine = 1};

  // What one playback does: it notes the editor's text and the user's script as it sees them, and ends
  // paused with repetitions to go, or at its end.
  void OnePlayback() {
    shownDuringPlayback.push_back(view.editorText);
    userScriptDuringPlayback.push_back(macros.UserScriptText());
    if (duringPlayback) duringPlayback();
    player.IsPlaying = false;
    player.RemainingLoops = endsPaused ? 2 : 0;
  }

  testing::FakeDesktop desktop;
  testing::FakeMainView view;
  PlayerState player;
  PlaybackCommands commands{player, [this] { OnePlayback(); }};
  MacroHotkeys macros{desktop.platform(), view, player, commands};
  bool endsPaused = false;
  std::function<void()> duringPlayback;
  std::vector<std::string> shownDuringPlayback;
  std::vector<std::string> userScriptDuringPlayback;
};

TEST_F(MacroHotkeysTest, TheMacroPlaysInTheEditorAndTheUserGetsTheScriptBackWhereTheyWere) {
  macros.Play(std::string(kMacro));
  EXPECT_EQ(shownDuringPlayback, std::vector<std::string>{"KEY m"});
  EXPECT_EQ(userScriptDuringPlayback, std::vector<std::string>{"KEY user"});
  EXPECT_EQ(view.editorText, "KEY user");
  EXPECT_EQ(view.editorPlace, kUserPlace);
  EXPECT_EQ(macros.UserScriptText(), "KEY user");
  EXPECT_FALSE(macros.CanResume()) << "a macro that ran to its end leaves nothing to resume";
}

TEST_F(MacroHotkeysTest, APausedMacroWaitsWhileTheEditorShowsTheUsersScriptAndResumesOnce) {
  endsPaused = true;
  macros.Play(std::string(kMacro));
  EXPECT_EQ(view.editorText, "KEY user");
  ASSERT_TRUE(macros.CanResume());

  endsPaused = false;
  macros.Resume();
  EXPECT_EQ(shownDuringPlayback, (std::vector<std::string>{"KEY m", "KEY m"}));
  EXPECT_EQ(view.editorText, "KEY user");
  EXPECT_FALSE(macros.CanResume());
}

TEST_F(MacroHotkeysTest, WhatHoldsThePlayerBackLeavesAPausedMacroWaiting) {
  endsPaused = true;
  macros.Play(std::string(kMacro));
  struct Case {
    const char* name;
    bool playing;
    bool locked;
  };
  for (const Case& c : {Case{"a playback runs", true, false}, Case{"the script is locked", false, true}}) {
    SCOPED_TRACE(c.name);
    player.IsPlaying = c.playing;
    player.PlayLocked = c.locked;
    EXPECT_FALSE(macros.CanResume());
  }
  player.IsPlaying = false;
  player.PlayLocked = false;
  EXPECT_TRUE(macros.CanResume());
  macros.ForgetPaused();
  EXPECT_FALSE(macros.CanResume());
}

TEST_F(MacroHotkeysTest, AMacroStartedDuringAnotherSwapsOnlyThatMacroOut) {
  desktop.AddFile("C:\\Tapwright\\Macro\\inner.txt", "KEY i");
  duringPlayback = [this] {
    if (shownDuringPlayback.size() > 1) return;
    player.IsPlaying = false;
    macros.PlayFile("C:\\Tapwright\\Macro\\inner.txt");
  };
  macros.Play(std::string(kMacro));
  EXPECT_EQ(shownDuringPlayback, (std::vector<std::string>{"KEY m", "KEY i"}));
  EXPECT_EQ(userScriptDuringPlayback, (std::vector<std::string>{"KEY user", "KEY user"}))
      << "the user's script stays the one kept, however deep the macros go";
  EXPECT_EQ(view.editorText, "KEY user");
  EXPECT_EQ(view.editorPlace, kUserPlace);
}

TEST_F(MacroHotkeysTest, NothingPlaysForWhatIsNoMacroFileOrWhileTheScriptIsLocked) {
  desktop.AddFile("C:\\Tapwright\\Macro\\picture.bmp", std::string("BM\0\0", 4));
  struct Case {
    const char* name;
    std::string path;
    bool locked;
  };
  const Case cases[] = {
      {"a missing file", "C:\\Tapwright\\Macro\\gone.txt", false},
      {"a folder", "C:\\Tapwright\\Macro", false},
      {"a file that is no text", "C:\\Tapwright\\Macro\\picture.bmp", false},
      {"a locked script", std::string(kMacro), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    player.PlayLocked = c.locked;
    macros.Play(c.path);
    EXPECT_TRUE(shownDuringPlayback.empty());
    EXPECT_TRUE(view.CallsStartingWith("SetEditorText").empty());
  }
}

}  // namespace
}  // namespace tapwright
