/*
 * Checks how clock readings become millisecond waits and how recorded lines are queued and handed
 * out. The first test covers the conversion alone, a table of tick pairs and frequencies. The
 * others drive a RecordedLines through AddWait, Add and Take, where the text that Take returns is
 * the evidence.
 */
#include <gtest/gtest.h>

#include "recorder/recorded_lines.h"

namespace tapwright {
namespace {

constexpr std::int64_t kTenMegahertz = 10'000'000;
// Counter ticks of a millisecond at 10 MHz.
constexpr std::int64_t kMs = 10'000;

// The difference of the two readings is scaled by the frequency, and exact halves go to the even
// neighbour: 125'000 ticks at 10 MHz are 12.5 ms and give 12, while 135'000 are 13.5 ms and give
// 14. A zero frequency or a reading that went back gives 0, not an error.
TEST(ElapsedMillisecondsTest, RoundsToTheNearestAndHalvesToEven) {
  struct Case {
    const char* name;
    std::int64_t from;
    std::int64_t to;
    std::int64_t frequency;
    std::int64_t ms;
  };
  const Case cases[] = {
      {"half a second", 0, 500 * kMs, kTenMegahertz, 500},
      {"from a later start", 7 * kMs, 257 * kMs, kTenMegahertz, 250},
      {"12.5 to the even 12", 0, 125'000, kTenMegahertz, 12},
      {"13.5 to the even 14", 0, 135'000, kTenMegahertz, 14},
      {"just over a half rounds up", 0, 125'001, kTenMegahertz, 13},
      {"just under a half rounds down", 0, 134'999, kTenMegahertz, 13},
      {"a third of a second at 3 Hz", 0, 1, 3, 333},
      {"two thirds at 3 Hz", 0, 2, 3, 667},
      {"9.5 rounds to 10", 0, 95'000, kTenMegahertz, 10},
      {"no counter", 0, 500, 0, 0},
      {"a counter that went back", 500 * kMs, 0, kTenMegahertz, 0},
      // 40 days at 3 GHz: ticks × 1000 would not fit in 64 bits.
      {"a long recording on a fast counter", 0, 3'000'000'000LL * 3'456'000, 3'000'000'000LL,
       3'456'000'000LL},
  };
  for (const Case& c : cases) EXPECT_EQ(ElapsedMilliseconds(c.from, c.to, c.frequency), c.ms) << c.name;
}

TEST(RecordedLinesTest, AWaitLineOfTenMillisecondsOrMoreGoesFirstAndTheTimeMovesOnEitherWay) {
  struct Case {
    std::int64_t elapsed;
    const char* queued;
  };
  const Case cases[] = {
      {0, "\r\nA"},
      {94'999, "\r\nA"},  // 9.4999 ms rounds to 9
      {95'000, "\r\n10\r\nA"},
      {10 * kMs, "\r\n10\r\nA"},
      {105'000, "\r\n10\r\nA"},  // 10.5 ms to the even 10
      {500 * kMs, "\r\n500\r\nA"},
      {61'234 * kMs, "\r\n61234\r\nA"},
  };
  for (const Case& c : cases) {
    RecordedLines lines;
    // Starting at 3 ms, not 0, shows that the wait is taken from the difference and not from the
    // reading itself.
    std::int64_t lastLineTime = 3 * kMs;
    const std::int64_t now = lastLineTime + c.elapsed;
    lines.AddWait(lastLineTime, now, kTenMegahertz);
    lines.Add("A");
    EXPECT_EQ(lines.Take(), c.queued) << c.elapsed;
    // The time moves on even when no wait line was queued, so gaps under 10 ms are dropped, not
    // added to the next one.
    EXPECT_EQ(lastLineTime, now) << c.elapsed;
  }
}

TEST(RecordedLinesTest, TakeGivesEveryLineInOrderOnceEachAfterCrLf) {
  RecordedLines lines;
  EXPECT_TRUE(lines.Empty());
  // Taking from an empty queue gives an empty text, without a stray CR LF.
  EXPECT_EQ(lines.Take(), "");
  lines.Add("MousePos(1,2)");
  lines.Add("LShift Down");
  EXPECT_FALSE(lines.Empty());
  EXPECT_EQ(lines.Take(), "\r\nMousePos(1,2)\r\nLShift Down");
  EXPECT_TRUE(lines.Empty());
  EXPECT_EQ(lines.Take(), "");
  lines.Add("W Notepad,無題");
  EXPECT_EQ(lines.Take(), "\r\nW Notepad,無題");
}

}  // namespace
}  // namespace tapwright
