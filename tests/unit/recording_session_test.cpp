// A recording session on its own: what holds its start back, the wait at its start, and what it tells its
// owner and the window as it starts and ends.
#include "shell/recording_session.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/main_commands.h"
#include "support/fake_desktop.h"
#include "support/fake_main_view.h"

namespace tapwright {
namespace {

// The session is built from input, view, icon and flags, and its callbacks read blocked and append
// to told. It is declared last because members are built in order of declaration and destroyed in
// reverse.
class RecordingSessionTest : public ::testing::Test {
 public:
  testing::FakeDesktop desktop;
  testing::FakeMainView view;
  InputChain input{desktop.platform().hooks, desktop.platform().input, desktop.platform().clock};
  OptionFlags flags;
  ProgramIcon icon{view, desktop.platform().tray};
  bool blocked = false;
  std::vector<std::string> told;
  RecordingSession session{desktop.platform(),
                           input,
                           {.editor = view, .window = view, .controls = view, .icon = icon},
                           flags,
                           {.blocked = [this] { return blocked; },
                            .started = [this] { told.push_back("started"); },
                            .ended = [this] { told.push_back("ended"); }}};
};

TEST_F(RecordingSessionTest, ItStartsAfterTheWaitAndTellsItsOwnerOnlyOnceTheRecorderRuns) {
  bool runningInTheWait = false;
  // Toggle does not return until the wait is over, and the fake clock runs this callback from
  // inside it. That gives the halfway state: Starting and Recording are both true while the
  // recorder is not yet running.
  desktop.At(desktop.NowMilliseconds() + 100, [&] {
    runningInTheWait = session.RecorderRunning();
    EXPECT_TRUE(session.Starting());
    EXPECT_TRUE(session.Recording());
    EXPECT_TRUE(told.empty());
  });
  session.Toggle();
  EXPECT_FALSE(runningInTheWait);
  EXPECT_TRUE(session.RecorderRunning());
  EXPECT_FALSE(session.Starting());
  EXPECT_EQ(told, std::vector<std::string>{"started"});
  // Polling goes with a running recorder: the timer has a 50 ms period here and is gone again
  // after the second Toggle.
  EXPECT_EQ(desktop.timers.PeriodOf(kPollTimer), 50u);
  EXPECT_EQ(view.recordButtonText, "終了");
  EXPECT_TRUE(view.editorLocked);
  EXPECT_EQ(view.icon, WindowIcon::kRecording);

  session.Toggle();
  EXPECT_FALSE(session.Recording());
  EXPECT_EQ(told, (std::vector<std::string>{"started", "ended"}));
  EXPECT_FALSE(desktop.timers.IsRunning(kPollTimer));
  EXPECT_EQ(view.recordButtonText, "記録");
  EXPECT_FALSE(view.editorLocked);
  EXPECT_EQ(view.icon, WindowIcon::kIdle);
}

TEST_F(RecordingSessionTest, WhatHoldsTheProgramStartsNoRecordingButDoesNotHoldBackItsEnd) {
  blocked = true;
  session.Toggle();
  EXPECT_FALSE(session.Recording());
  EXPECT_EQ(view.recordButtonText, "記録");
  EXPECT_TRUE(told.empty());

  blocked = false;
  session.Toggle();
  ASSERT_TRUE(session.Recording());
  // Raised only after the start, so the same call that was refused above now ends the recording.
  blocked = true;
  session.Toggle();
  EXPECT_FALSE(session.Recording());
}

TEST_F(RecordingSessionTest, AShutdownDuringTheWaitStartsNothing) {
  // Shutdown arrives while Toggle is still on the stack, so Toggle has to notice it when the wait
  // ends. Neither callback is due, since no recorder ever ran.
  desktop.At(desktop.NowMilliseconds() + 100, [&] { session.Shutdown(); });
  session.Toggle();
  EXPECT_FALSE(session.Recording());
  EXPECT_FALSE(desktop.timers.IsRunning(kPollTimer));
  EXPECT_TRUE(told.empty());
  session.Toggle();
  EXPECT_FALSE(session.Recording()) << "no recording starts once the program ends";
}

}  // namespace
}  // namespace tapwright
