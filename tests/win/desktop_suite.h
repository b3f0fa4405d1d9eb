#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "fixture_window.h"
#include "notepad_session.h"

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

}  // namespace tapwright::testing
