// Scheduled runs of the whole program on the virtual clock: when each kind of entry plays its file, what
// the editor shows around it, and the states in which a due entry does nothing.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "main_controller_fixture.h"
#include "options/schedule.h"

namespace tapwright {
namespace {

constexpr std::int64_t kToday = 20'000 * kSecondsPerDay;
constexpr std::int64_t kHour = 3600;
constexpr std::uint32_t kSecondMs = 1000;
constexpr std::uint32_t kMinuteMs = 60 * kSecondMs;
constexpr double kMinute = 60;
constexpr std::string_view kA = "C:\\Tapwright\\Macro\\a.txt";
constexpr std::string_view kB = "C:\\Tapwright\\Macro\\b.txt";

class ScheduleRunTest : public MainControllerTest {
 public:
  ScheduleRunTest() {
    desktop.AddFile(std::string(kA), "KEY a");
    desktop.AddFile(std::string(kB), "KEY b");
  }
  // setting.ini with this schedule, in code page 932 as the program reads it.
  void WriteSchedule(const std::string& value) {
    desktop.AddFile(std::string(kIni),
                    desktop.codec.EncodeCp932("[Macro]\r\nAuto=" + value + "\r\n").value());
  }
  // Starts at this local time with the editor showing "KEY e", and forgets what start-up showed.
  void StartAt(std::int64_t localSeconds) {
    desktop.SetLocalTime(localSeconds);
    startMs_ = desktop.NowMilliseconds();
    Start();
    view.SetEditorText("KEY e");
    view.calls.clear();
  }
  // Lets the virtual clock run, pumping, until this long after the start; playbacks on the way take their
  // time from it.
  void RunUntil(double secondsAfterStart) {
    const std::uint32_t end = startMs_ + static_cast<std::uint32_t>(secondsAfterStart * kSecondMs);
    while (static_cast<std::int32_t>(end - desktop.NowMilliseconds()) > 0) desktop.RunFor(1);
  }
  // What the options dialog does when the user opens it: it stays open for a while and may write the
  // settings.
  void OpenOptionsDialogFor(std::uint32_t ms, const std::string* newSchedule = nullptr) {
    view.onOptionsDialog = [=, this](OptionsDialog&) {
      desktop.SleepMilliseconds(ms);
      if (newSchedule) WriteSchedule(*newSchedule);
    };
    controller.OnOptionItem(OptionItem::kDialog);
    view.onOptionsDialog = nullptr;
  }

 private:
  std::uint32_t startMs_ = 0;
};

TEST(FakeLocalClock, MovesWithTheVirtualClockFromWhereItWasSet) {
  testing::FakeDesktop desktop;
  EXPECT_EQ(desktop.LocalSecondsNow(), 0);
  desktop.SetNow(2500);
  EXPECT_EQ(desktop.LocalSecondsNow(), 2);
  desktop.SetLocalTime(kToday + 9 * kHour);
  desktop.SleepMilliseconds(999);
  EXPECT_EQ(desktop.LocalSecondsNow(), kToday + 9 * kHour);
  desktop.RunFor(1);
  EXPECT_EQ(desktop.LocalSecondsNow(), kToday + 9 * kHour + 1);
  desktop.SetNow(2500 - 1);
  EXPECT_EQ(desktop.LocalSecondsNow(), kToday + 9 * kHour - 1);
}

TEST_F(ScheduleRunTest, TheTimerChecksEvery800MsOnlyWhileThereAreEntries) {
  WriteSchedule("");
  StartAt(kToday);
  EXPECT_FALSE(desktop.timers.IsRunning(kScheduleTimer));
  const std::string schedule = "停止,0:00:00," + std::string(kA);
  OpenOptionsDialogFor(0, &schedule);
  EXPECT_EQ(desktop.timers.PeriodOf(kScheduleTimer), 800u);
  const std::string none = "";
  OpenOptionsDialogFor(0, &none);
  EXPECT_FALSE(desktop.timers.IsRunning(kScheduleTimer));
}

TEST_F(ScheduleRunTest, ADailyEntryRunsAtItsTimeOnEveryDayAndNotASecondLater) {
  WriteSchedule("毎日,9:00:00," + std::string(kA));
  StartAt(kToday + 9 * kHour - 3);
  RunUntil(2.9);
  EXPECT_EQ(desktop.TypedText(), U"");
  RunUntil(3.9);
  EXPECT_EQ(desktop.TypedText(), U"a");
  RunUntil(8.9);
  EXPECT_EQ(desktop.TypedText(), U"a") << "once in its second, however many checks see it";

  // The next day the program is busy until a second after the time: it does not run that day.
  desktop.SetLocalTime(kToday + kSecondsPerDay + 9 * kHour + 1);
  RunUntil(13.9);
  EXPECT_EQ(desktop.TypedText(), U"a");
  desktop.SetLocalTime(kToday + 2 * kSecondsPerDay + 9 * kHour - 1);
  RunUntil(15.9);
  EXPECT_EQ(desktop.TypedText(), U"aa");
}

TEST_F(ScheduleRunTest, AnIntervalCountsFromTheLastLoadAndPausesWhileTheOptionsDialogIsOpen) {
  WriteSchedule("インターバル,0:30:00," + std::string(kA));
  StartAt(kToday + 10 * kHour);
  RunUntil(30 * kMinute - 0.5);
  EXPECT_EQ(desktop.TypedText(), U"");
  RunUntil(30 * kMinute + 0.5);
  EXPECT_EQ(desktop.TypedText(), U"a");
  RunUntil(40 * kMinute + 0.5);
  // Open from 40 minutes to 45: nothing runs meanwhile, and the count starts again at 45.
  OpenOptionsDialogFor(5 * kMinuteMs);
  RunUntil(75 * kMinute - 0.5);
  EXPECT_EQ(desktop.TypedText(), U"a") << "not at 60 minutes: the count restarted";
  RunUntil(75 * kMinute + 1.5);
  EXPECT_EQ(desktop.TypedText(), U"aa");
  RunUntil(105 * kMinute + 1.5);
  EXPECT_EQ(desktop.TypedText(), U"aaa");
}

TEST_F(ScheduleRunTest, AnAfterStartEntryRunsOnceAfterStartUp) {
  WriteSchedule("起動後,0:01:00," + std::string(kA));
  StartAt(kToday + 10 * kHour);
  RunUntil(kMinute - 0.5);
  EXPECT_EQ(desktop.TypedText(), U"");
  RunUntil(kMinute + 0.9);
  EXPECT_EQ(desktop.TypedText(), U"a");
  // A reload does not move the start.
  OpenOptionsDialogFor(0);
  RunUntil(4 * kMinute);
  EXPECT_EQ(desktop.TypedText(), U"a");
}

TEST_F(ScheduleRunTest, AnAfterStartEntryAddedPastItsTimeNeverRuns) {
  WriteSchedule("");
  StartAt(kToday + 10 * kHour);
  RunUntil(90);
  const std::string added = "起動後,0:01:00," + std::string(kA) + "|起動後,0:02:00," + std::string(kB);
  OpenOptionsDialogFor(0, &added);
  RunUntil(6 * kMinute);
  EXPECT_EQ(desktop.TypedText(), U"b") << "the entry still ahead runs at two minutes";
}

TEST_F(ScheduleRunTest, TwoEntriesDueInOneCheckRunInOrderAndTheEditorGetsItsScriptBackInBetween) {
  WriteSchedule("インターバル,0:00:05," + std::string(kA) + "|インターバル,0:00:05," + std::string(kB));
  StartAt(kToday + 10 * kHour);
  const EditorPlace place{.selectionStart = 2, .selectionEnd = 2, .firstVisibleLine = 0, .scrollX = 16};
  view.editorPlace = place;
  RunUntil(4.9);
  EXPECT_EQ(desktop.TypedText(), U"");
  RunUntil(5.9);
  EXPECT_EQ(desktop.TypedText(), U"ab");
  EXPECT_EQ(view.CallsStartingWith("SetEditorText"),
            (std::vector<std::string>{"SetEditorText KEY a", "SetEditorText KEY e", "SetEditorText KEY b",
                                      "SetEditorText KEY e"}));
  EXPECT_EQ(view.editorText, "KEY e");
  EXPECT_EQ(view.editorPlace, place) << "the caret and the scroll where the user left them";
  EXPECT_FALSE(controller.Player().IsPlaying);
}

TEST_F(ScheduleRunTest, ADailyEntryDueWhileAnotherEntryPlaysIsMissed) {
  desktop.AddFile("C:\\Tapwright\\Macro\\long.txt", "KEY l\r\n3000\r\nKEY m");
  WriteSchedule("インターバル,0:00:05,C:\\Tapwright\\Macro\\long.txt|毎日,9:00:06," + std::string(kA) +
                "|毎日,9:00:08," + std::string(kB));
  StartAt(kToday + 9 * kHour);
  // The long macro plays from 9:00:05 to past 9:00:08: the entry of 9:00:06 is missed, the one of 9:00:08
  // is judged after it in the same check.
  RunUntil(9.9);
  EXPECT_EQ(desktop.TypedText(), U"lmb");
  RunUntil(13.9);
  EXPECT_EQ(desktop.TypedText(), U"lmblm") << "the daily entries wait for the next day";
}

TEST_F(ScheduleRunTest, MalformedEntriesAreSkippedAndTheRestRuns) {
  WriteSchedule("毎日,9:00:00 AM," + std::string(kA) + "|インターバル,abc," + std::string(kA) +
                "|インターバル,0:00:02||毎日||インターバル,0:00:00," + std::string(kA) + "|起動後,," +
                std::string(kA) + "|,0:00:02," + std::string(kA) + "|インターバル,0:00:02," +
                std::string(kB));
  StartAt(kToday + 9 * kHour);
  RunUntil(4.9);
  EXPECT_EQ(desktop.TypedText(), U"bb");
}

TEST_F(ScheduleRunTest, AMissingFileOrAFolderIsSkippedWithoutTouchingTheEditor) {
  WriteSchedule(
      "インターバル,0:00:02,C:\\gone.txt|インターバル,0:00:02,C:\\Tapwright\\Macro|インターバル,0:00:02," +
      std::string(kA));
  StartAt(kToday + 9 * kHour);
  RunUntil(2.9);
  EXPECT_EQ(desktop.TypedText(), U"a");
  EXPECT_EQ(view.CallsStartingWith("SetEditorText"),
            (std::vector<std::string>{"SetEditorText KEY a", "SetEditorText KEY e"}));
  EXPECT_TRUE(view.CallsStartingWith("ShowWarning").empty());
  EXPECT_TRUE(view.CallsStartingWith("ShowMessage").empty());
}

TEST_F(ScheduleRunTest, NothingRunsWhileAPlaybackOfTheUsersRuns) {
  WriteSchedule("インターバル,0:00:03," + std::string(kA));
  StartAt(kToday + 9 * kHour);
  view.SetEditorText("KEY e\r\n7000\r\nKEY f");
  controller.OnButton(MainButton::kPlay);
  // The playback ran from 0 to 7 seconds, past the due times 3 and 6, which are not caught up.
  EXPECT_EQ(desktop.TypedText(), U"ef");
  RunUntil(8.9);
  EXPECT_EQ(desktop.TypedText(), U"ef");
  RunUntil(9.9);
  EXPECT_EQ(desktop.TypedText(), U"efa");
}

TEST_F(ScheduleRunTest, WhatFallsDueUnderAModalWindowRunsOnceWhenItClosesWithoutTouchingTheEditorBefore) {
  WriteSchedule("インターバル,0:00:02," + std::string(kA) + "|毎日,9:00:03," + std::string(kB));
  StartAt(kToday + 9 * kHour);
  RunUntil(1);
  {
    const MainController::ModalWindowScope modal(controller);
    // Past the due seconds 2, 3, 4 and 6.
    RunUntil(6.5);
    EXPECT_EQ(desktop.TypedText(), U"");
    EXPECT_TRUE(view.CallsStartingWith("SetEditorText").empty());
  }
  // Each once, in the order they fell due, at the first check after the window closed.
  RunUntil(7.4);
  EXPECT_EQ(desktop.TypedText(), U"ab");
  EXPECT_EQ(view.editorText, "KEY e");
  RunUntil(8.9);
  EXPECT_EQ(desktop.TypedText(), U"aba") << "and the interval goes on as before";
}

TEST_F(ScheduleRunTest, WhatFallsDueUnderTheOptionsDialogRunsAfterItWhenTheUserKeptTheEntry) {
  struct Case {
    const char* name;
    std::string written;
    std::u32string typed;
  };
  const std::string daily = "毎日,9:00:03," + std::string(kA);
  const Case cases[] = {
      {"kept", daily, U"a"},
      {"stopped", "停止,9:00:03," + std::string(kA), U""},
      {"removed", "", U""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing::FakeMainView dialogView;
    dialogView.mainWindow = view.mainWindow;
    MainController program{desktop.platform(), dialogView};
    WriteSchedule(daily);
    desktop.SetLocalTime(kToday + 9 * kHour);
    desktop.sent.clear();
    ASSERT_TRUE(program.Start("").keepRunning);
    desktop.RunFor(1000);
    // The dialog's own message loop runs past 9:00:03; OK writes the schedule.
    dialogView.onOptionsDialog = [&](OptionsDialog&) {
      desktop.RunFor(4000);
      EXPECT_EQ(desktop.TypedText(), U"");
      WriteSchedule(c.written);
    };
    program.OnOptionItem(OptionItem::kDialog);
    desktop.RunFor(1000);
    EXPECT_EQ(desktop.TypedText(), c.typed);
  }
}

TEST_F(ScheduleRunTest, DuringARecordingTheScheduleTouchesNothingAndRunsOnceAfterIt) {
  WriteSchedule("インターバル,0:00:02," + std::string(kA));
  StartAt(kToday + 9 * kHour);
  // A playback paused at its third line.
  view.SetEditorText("KEY p\r\n<pause>\r\nKEY q");
  controller.OnButton(MainButton::kPlay);
  ASSERT_EQ(controller.Player().CurrentLine, 2);
  const std::u32string paused = desktop.TypedText();
  // The record hotkey, which leaves the paused place as it is.
  desktop.hotkeys.Press(0, 122);
  ASSERT_TRUE(controller.Recording());
  view.calls.clear();
  RunUntil(6.5);
  desktop.hotkeys.Press(0, 122);
  ASSERT_FALSE(controller.Recording());
  EXPECT_EQ(desktop.TypedText(), paused);
  for (const char* change : {"SetEditorText", "InsertEditorText", "SetEditorPlace"}) {
    EXPECT_TRUE(view.CallsStartingWith(change).empty()) << change;
  }
  EXPECT_EQ(controller.Player().CurrentLine, 2) << "the paused playback's place is kept";
  EXPECT_EQ(controller.Player().RemainingLoops, 1);
  RunUntil(7.5);
  EXPECT_EQ(desktop.TypedText(), paused + U"a") << "once for the times 2, 4 and 6";
  RunUntil(8.5);
  EXPECT_EQ(desktop.TypedText(), paused + U"aa");
}

TEST_F(ScheduleRunTest, InARapidFireModeADueEntryOnlyStopsTheRepetition) {
  WriteSchedule("インターバル,0:00:02," + std::string(kA));
  StartAt(kToday + 9 * kHour);
  controller.OnRapidFireItem(RapidFireMode::kMouseHold);
  ASSERT_TRUE(desktop.timers.IsRunning(kRapidFireTimer));
  RunUntil(2.9);
  EXPECT_FALSE(desktop.timers.IsRunning(kRapidFireTimer));
  EXPECT_EQ(desktop.TypedText(), U"");
  EXPECT_TRUE(view.CallsStartingWith("SetEditorText KEY a").empty()) << "the file is not loaded";
  EXPECT_TRUE(view.editorLocked) << "the mode stays chosen";
}

}  // namespace
}  // namespace tapwright
