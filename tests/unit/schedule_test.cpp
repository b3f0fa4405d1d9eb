// The schedule's time texts and when each kind of entry is due, on a clock the test holds.
#include "options/schedule.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tapwright {
namespace {

// A whole multiple of a day, so adding a time of day in seconds gives that local time: kDay +
// kNine is 9:00:00.
constexpr std::int64_t kDay = 20'000 * kSecondsPerDay;
constexpr std::int64_t kNine = 9 * 3600;

// A valid text becomes seconds since midnight, so 9:05:07 is 32400 + 300 + 7 = 32707. Hours run to
// 23, minutes and seconds to 59. Each part needs a digit, the hour takes at most two, and signs,
// blanks or designators around the numbers are refused.
TEST(ScheduleTime, ReadsHoursMinutesAndSecondsAndRefusesEverythingElse) {
  struct Case {
    const char* text;
    // An empty optional means refused. It has to differ from 0, which is the valid time 0:00:00.
    std::optional<std::int32_t> seconds;
  };
  const Case cases[] = {
      {"0:00:00", 0},
      {"0:30:00", 1800},
      {"9:05:07", 9 * 3600 + 5 * 60 + 7},
      {"23:59:59", 86399},
      // A long time format with a leading zero, or without one for minutes and seconds.
      {"09:00:00", kNine},
      {"9:0:0", kNine},
      {"24:00:00", std::nullopt},
      {"9:60:00", std::nullopt},
      {"9:00:60", std::nullopt},
      {"9:00:00 AM", std::nullopt},
      {"午前 9:00:00", std::nullopt},
      {" 9:00:00", std::nullopt},
      {"-1:00:00", std::nullopt},
      {"+9:00:00", std::nullopt},
      {"009:00:00", std::nullopt},
      {"9:00", std::nullopt},
      {"9:00:00:00", std::nullopt},
      {"9::00", std::nullopt},
      {"::", std::nullopt},
      {"abc", std::nullopt},
      {"", std::nullopt},
      {"1800", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ParseScheduleTime(c.text), c.seconds);
  }
}

// Plays into a list and reads a clock the test sets; a playback may move the clock on.
class ScheduleTest : public ::testing::Test {
 public:
  // The clock goes in as a function, not a value, so the schedule can read it again after a
  // playback has moved it on. The program start matters only to the after-start kind, so other
  // tests leave it at 0.
  void Check(std::int64_t programStart = 0) {
    schedule.Check(
        programStart, [this] { return now; },
        [this](const std::string& path) {
          played.push_back(path);
          now += playbackSeconds;
        });
  }

  Schedule schedule;
  std::int64_t now = 0;
  // Seconds that each playback adds to the clock. At 0 every entry in a check is judged in the
  // same second.
  std::int64_t playbackSeconds = 0;
  std::vector<std::string> played;
};

// A daily entry compares the time of day, an interval needs a positive whole multiple of its
// length since the load, and an after-start entry needs exactly its time since the program start.
// An entry whose time can't be read, or whose kind is unknown, is just not due.
TEST_F(ScheduleTest, EachKindIsDueInItsSecondOnly) {
  struct Case {
    const char* name;
    const char* kind;
    const char* time;
    // Local seconds of the start, of the load and of the check.
    std::int64_t programStart;
    // Kept apart from the start because intervals count from here: loaded at start + 60, a
    // 30-minute interval is due at start + 1860 and not at start + 1800.
    std::int64_t load;
    std::int64_t check;
    bool due;
  };
  // Eight in the morning, an hour before the daily cases' 9:00:00, so the daily and the relative
  // kinds fall on different seconds.
  const std::int64_t start = kDay + 8 * 3600;
  const Case cases[] = {
      {"daily at its time", "毎日", "9:00:00", start, start, kDay + kNine, true},
      {"daily a second later", "毎日", "9:00:00", start, start, kDay + kNine + 1, false},
      {"daily a second early", "毎日", "9:00:00", start, start, kDay + kNine - 1, false},
      {"daily on a later day", "毎日", "9:00:00", start, start, kDay + 3 * kSecondsPerDay + kNine, true},
      {"daily with a leading zero", "毎日", "09:00:00", start, start, kDay + kNine, true},
      {"daily at midnight", "毎日", "0:00:00", start, start, kDay + kSecondsPerDay, true},
      {"daily with a designator", "毎日", "9:00:00 AM", start, start, kDay + kNine, false},
      {"interval at its first multiple", "インターバル", "0:30:00", start, start + 60, start + 60 + 1800,
       true},
      {"interval at a later multiple", "インターバル", "0:30:00", start, start, start + 5 * 1800, true},
      {"interval a second short", "インターバル", "0:30:00", start, start, start + 1799, false},
      {"interval between multiples", "インターバル", "0:30:00", start, start, start + 2700, false},
      {"interval counts from the load, not the start", "インターバル", "0:30:00", start, start + 60,
       start + 1800, false},
      {"interval at the load itself", "インターバル", "0:00:01", start, start, start, false},
      {"interval before the load (a clock set back)", "インターバル", "0:30:00", start, start, start - 1800,
       false},
      {"interval of zero", "インターバル", "0:00:00", start, start, start + 7, false},
      {"after start at its time", "起動後", "0:01:00", start, start + 30, start + 60, true},
      {"after start a second later", "起動後", "0:01:00", start, start, start + 61, false},
      {"after start counts from the start, not the load", "起動後", "0:01:00", start, start + 30, start + 90,
       false},
      {"after start of zero at once", "起動後", "0:00:00", start, start, start, true},
      {"stopped", "停止", "0:00:00", start, start, start, false},
      {"stopped at a daily time", "停止", "9:00:00", start, start, kDay + kNine, false},
      {"an unknown kind", "毎週", "9:00:00", start, start, kDay + kNine, false},
      {"a malformed time", "インターバル", "abc", start, start, start + 1800, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one fixture, so what the last case played has to go. The schedule itself
    // needs no reset, as Load replaces its entries.
    played.clear();
    schedule.Load({{c.kind, c.time, "C:\\m\\a.txt"}}, c.load);
    now = c.check;
    Check(c.programStart);
    EXPECT_EQ(played, c.due ? std::vector<std::string>{"C:\\m\\a.txt"} : std::vector<std::string>{});
  }
}

// Checks may come more often than once a second, so an entry that ran must not run again while its
// second lasts. Loading drops that memory along with the old entries.
TEST_F(ScheduleTest, AnEntryRunsOnceInItsSecondAndALoadForgetsThatItRan) {
  // Loaded two seconds before nine, so the 2-second interval has its first multiple in the very
  // second the daily entry is due.
  schedule.Load({{"毎日", "9:00:00", "a"}, {"インターバル", "0:00:02", "b"}}, kDay + kNine - 2);
  now = kDay + kNine;
  Check();
  Check();
  EXPECT_EQ(played, (std::vector<std::string>{"a", "b"}));
  // Four seconds after the load, the interval's second multiple. The daily entry's second has
  // passed, so only b is added, and the repeated check adds nothing.
  now += 2;
  Check();
  Check();
  EXPECT_EQ(played, (std::vector<std::string>{"a", "b", "b"}));
  // Loaded afresh at the daily time: it runs again in this second, and the interval count starts over.
  now = kDay + kNine;
  // With the load at this second the interval has run for 0 seconds, which is no multiple that
  // counts, so only a plays.
  schedule.Load({{"毎日", "9:00:00", "a"}, {"インターバル", "0:00:02", "b"}}, now);
  Check();
  EXPECT_EQ(played, (std::vector<std::string>{"a", "b", "b", "a"}));
}

// Entries are judged in list order. Intervals use the second in which the check began, so a slow
// playback doesn't make the next interval miss its multiple. The daily and after-start kinds read
// the clock at their turn and can miss their second.
TEST_F(ScheduleTest, IntervalsShareTheCheckSecondWhileLaterKindsReadTheClockWhenJudged) {
  const std::int64_t load = kDay + kNine - 10;
  schedule.Load({{"インターバル", "0:00:05", "first"},
                 {"インターバル", "0:00:10", "second"},
                 {"毎日", "9:00:00", "daily"},
                 {"起動後", "0:00:10", "after start"}},
                load);
  // Each playback takes two seconds: the second interval still runs, the daily and after-start entries
  // behind it are judged four seconds late.
  playbackSeconds = 2;
  now = kDay + kNine;
  // Passing the load time as the program start makes the 10-second after-start entry due at nine
  // as well. By its turn the clock shows 9:00:04.
  Check(load);
  EXPECT_EQ(played, (std::vector<std::string>{"first", "second"}));

  // Without the time the playbacks take, all four share the second.
  played.clear();
  // Clearing the list of played paths isn't enough: without a new load the two intervals would
  // count as already run in this second.
  schedule.Load({{"インターバル", "0:00:05", "first"},
                 {"インターバル", "0:00:10", "second"},
                 {"毎日", "9:00:00", "daily"},
                 {"起動後", "0:00:10", "after start"}},
                load);
  playbackSeconds = 0;
  now = kDay + kNine;
  Check(load);
  EXPECT_EQ(played, (std::vector<std::string>{"first", "second", "daily", "after start"}));
}

// A playback may call back into the schedule. A nested check returns without playing anything, and
// the outer one then goes on to the next entry. A nested load replaces the entries, so the outer
// check stops there.
TEST_F(ScheduleTest, ACheckFromInsideAPlaybackDoesNothingAndALoadThereEndsTheCheck) {
  schedule.Load({{"インターバル", "0:00:01", "a"}, {"インターバル", "0:00:01", "b"}}, 0);
  now = 1;
  int nestedPlays = 0;
  schedule.Check(
      0, [this] { return now; },
      [&](const std::string& path) {
        played.push_back(path);
        // This check gets its own callback, so a play started from inside would show in
        // nestedPlays and not be mistaken for one of the outer check's.
        schedule.Check(
            0, [this] { return now; }, [&](const std::string&) { ++nestedPlays; });
      });
  EXPECT_EQ(played, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(nestedPlays, 0);

  played.clear();
  now = 2;
  schedule.Check(
      0, [this] { return now; },
      [&](const std::string& path) {
        played.push_back(path);
        // Entry b was due in this second too, but it belongs to the replaced list and must not
        // play. The new entry c, loaded at 2, is first due at 3.
        schedule.Load({{"インターバル", "0:00:01", "c"}}, now);
      });
  EXPECT_EQ(played, (std::vector<std::string>{"a"}));
  // The reloaded schedule counts from its own load.
  now = 3;
  Check();
  EXPECT_EQ(played, (std::vector<std::string>{"a", "c"}));
}

// Empty tells whether there are entries, not whether one can come due: a single stopped entry
// already makes the schedule non-empty.
TEST_F(ScheduleTest, NoEntriesMeansAnEmptySchedule) {
  EXPECT_TRUE(schedule.Empty());
  schedule.Load({{"停止", "0:00:00", "a"}}, 0);
  EXPECT_FALSE(schedule.Empty());
  schedule.Load({}, 0);
  EXPECT_TRUE(schedule.Empty());
}

}  // namespace
}  // namespace tapwright
