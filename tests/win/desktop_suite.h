#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <variant>

#include "fixture_window.h"
#include "notepad_session.h"
#include "platform/win32/win32_platform.h"
#include "player/script_player.h"

namespace tapwright::testing {

// One notepad and one fixture window for a whole suite: closing a window that has been active costs Wine two
// seconds. Each test leaves them as it found them.
class DesktopSuite : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    fixture_ = std::make_unique<FixtureWindow>();
    notepad_ = std::make_unique<NotepadSession>();
  }
  static void TearDownTestSuite() {
    notepad_.reset();
    fixture_.reset();
  }

  void SetUp() override {
    ASSERT_TRUE(fixture_->ready()) << "the fixture window did not show";
    ASSERT_TRUE(notepad_->ready()) << "notepad did not show its window";
    title_ = notepad_->Title();
    ASSERT_FALSE(title_.empty());
  }

  inline static std::unique_ptr<FixtureWindow> fixture_;
  inline static std::unique_ptr<NotepadSession> notepad_;
  std::wstring title_;
};

// Plays scripts on the real system, keeping the block state between plays as the main window does.
class ScriptSuite : public DesktopSuite {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(DesktopSuite::SetUp());
    blocks_ = BlockState{};
  }

  void Play(std::string_view script) {
    PlayerState state;
    ScriptPlayer(system_.platform(), state, blocks_).PlayOnce(script);
  }

  // What GT or getclip left for the switch block.
  std::string SwitchText() const {
    const std::string* text = std::get_if<std::string>(&blocks_.SwitchValue);
    return text != nullptr ? *text : "<not a text>";
  }

  Win32Platform system_;
  BlockState blocks_;
};

}  // namespace tapwright::testing
