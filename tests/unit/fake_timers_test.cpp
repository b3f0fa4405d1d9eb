/*
 * Checks timers that run on the fake desktop's virtual clock. Moving the clock alone delivers
 * nothing: a tick reaches the handler when events are pumped, by ProcessPendingEvents or during
 * RunFor. The fixture's handler notes id and time, and the tests compare these with the expected
 * rhythm.
 */
#include "support/fake_timers.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/fake_desktop.h"

namespace tapwright {
namespace {

struct Tick {
  int id;
  std::uint32_t at;
  friend bool operator==(const Tick&, const Tick&) = default;
};

class FakeTimersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    timers_.SetHandler([this](int id) { ticks_.push_back({id, desktop_.NowMilliseconds()}); });
  }

  testing::FakeDesktop desktop_;
  // Refers into desktop_, so it has to be declared after it.
  Timers& timers_ = desktop_.platform().timers;
  std::vector<Tick> ticks_;
};

TEST_F(FakeTimersTest, TicksFollowTheVirtualClockAsThePumpSeesIt) {
  struct Case {
    const char* what;
    std::uint32_t periodMs;
    std::vector<std::uint32_t> pumpsAt;
    std::vector<std::uint32_t> ticksAt;
  };
  // In the second row the pump at 350 finds 100, 200 and 300 overdue but ticks once, and the next
  // tick is due at 400, so 399 gives none. In the third, the late tick at 130 leaves the next at
  // 200, not 230. In the last, a period of 1 acts as 10.
  const Case cases[] = {
      {"once a period", 100, {50, 100, 150, 200, 250, 300}, {100, 200, 300}},
      {"a jump past several periods ticks once", 100, {350, 399, 400}, {350, 400}},
      {"a late pump keeps the rhythm", 100, {130, 199, 200}, {130, 200}},
      {"no tick without a pump", 100, {}, {}},
      {"shorter periods than the system's are raised to it", 1, {5, 9, 10, 15, 20}, {10, 20}},
  };
  for (const Case& c : cases) {
    // The clock goes back to 0 before Start because the period counts from the time of that call.
    desktop_.SetNow(0);
    ticks_.clear();
    ASSERT_TRUE(timers_.Start(1, c.periodMs));
    for (const std::uint32_t at : c.pumpsAt) {
      desktop_.SetNow(at);
      desktop_.ProcessPendingEvents();
    }
    std::vector<std::uint32_t> seen;
    for (const Tick& tick : ticks_) seen.push_back(tick.at);
    EXPECT_EQ(seen, c.ticksAt) << c.what;
    timers_.Stop(1);
  }
}

TEST_F(FakeTimersTest, AStoppedTimerTicksNoMore) {
  ASSERT_TRUE(timers_.Start(5, 40));
  EXPECT_TRUE(timers_.IsRunning(5));
  desktop_.RunFor(100);
  EXPECT_EQ(ticks_, (std::vector<Tick>{{5, 40}, {5, 80}}));
  timers_.Stop(5);
  timers_.Stop(6);
  EXPECT_FALSE(timers_.IsRunning(5));
  desktop_.RunFor(200);
  EXPECT_EQ(ticks_.size(), 2u);
}

TEST_F(FakeTimersTest, StartingARunningTimerGivesItTheNewPeriodFromNow) {
  ASSERT_TRUE(timers_.Start(1, 100));
  desktop_.RunFor(50);
  // Restarted at 50 with period 30, it ticks at 80 and 110. The old tick at 100 must not appear,
  // and the run ends at 120.
  ASSERT_TRUE(timers_.Start(1, 30));
  desktop_.RunFor(70);
  EXPECT_EQ(ticks_, (std::vector<Tick>{{1, 80}, {1, 110}}));
}

TEST_F(FakeTimersTest, TimersTickEarliestFirstAndAHandlerThatPumpsGetsNoSecondTick) {
  timers_.SetHandler([this](int id) {
    ticks_.push_back({id, desktop_.NowMilliseconds()});
    // Pumping inside the handler can deliver timer 1 while timer 2 is still being handled.
    // Whichever pump gets to it, each timer may tick once at 60.
    desktop_.ProcessPendingEvents();
  });
  ASSERT_TRUE(timers_.Start(2, 30));
  ASSERT_TRUE(timers_.Start(1, 50));
  desktop_.SetNow(60);
  desktop_.ProcessPendingEvents();
  EXPECT_EQ(ticks_, (std::vector<Tick>{{2, 60}, {1, 60}}));
}

TEST_F(FakeTimersTest, AHandlerMayStopATimerThatIsDueToo) {
  timers_.SetHandler([this](int id) {
    ticks_.push_back({id, desktop_.NowMilliseconds()});
    // At 20 both timers are due. The first tick stops timer 2, so the pump must look again at what
    // is still running before it delivers the next one.
    timers_.Stop(2);
  });
  ASSERT_TRUE(timers_.Start(1, 10));
  ASSERT_TRUE(timers_.Start(2, 20));
  desktop_.SetNow(20);
  desktop_.ProcessPendingEvents();
  EXPECT_EQ(ticks_, (std::vector<Tick>{{1, 20}}));
}

}  // namespace
}  // namespace tapwright
