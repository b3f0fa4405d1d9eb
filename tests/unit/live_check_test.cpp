#include "editing/live_check.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/thread_workers.h"
#include "support/fake_desktop.h"

namespace tapwright {
namespace {

constexpr int kTimer = 7;

// The check of a text: one mark whose reason is the text.
std::vector<LineMark> MarksOf(const std::string& text) {
  return {{.line = 0, .kind = LineMarkKind::kFails, .reason = text}};
}

class LiveCheckTest : public ::testing::Test {
 protected:
  LiveCheckTest() {
    desktop_.workers.hold = true;
    desktop_.platform().timers.SetHandler([this](int id) {
      if (id == kTimer) check_.OnTick();
    });
  }

  void Change(std::string newText) {
    text_ = std::move(newText);
    check_.OnTextChanged();
  }
  // Lets ms of virtual time pass with the message loop running.
  void Pass(std::uint32_t ms) {
    for (std::uint32_t i = 0; i < ms; ++i) {
      desktop_.platform().clock.SleepMilliseconds(1);
      desktop_.ProcessPendingEvents();
    }
  }
  // The delivered reasons: the texts whose marks arrived.
  std::vector<std::string> Delivered() const {
    std::vector<std::string> texts;
    for (const auto& marks : delivered_) texts.push_back(marks.empty() ? "" : marks.front().reason);
    return texts;
  }
  LiveCheck::Work WorkForText() {
    prepared_.push_back(text_);
    return [text = text_] { return MarksOf(text); };
  }
  void Deliver(std::vector<LineMark> marks) { delivered_.push_back(std::move(marks)); }

  testing::FakeDesktop desktop_;
  std::string text_;
  std::vector<std::string> prepared_;
  std::vector<std::vector<LineMark>> delivered_;
  LiveCheck check_{desktop_.platform().timers, kTimer, desktop_.workers, [this] { return WorkForText(); },
                   [this](std::vector<LineMark> marks) { Deliver(std::move(marks)); }};
};

TEST_F(LiveCheckTest, ABurstOfEditsGivesOneCheckOfTheLastTextAfterTheQuietTime) {
  for (const char* text : {"K", "KE", "KEY", "KEY a"}) {
    Change(text);
    Pass(100);
  }
  EXPECT_TRUE(prepared_.empty()) << "no check while the edits come closer than the quiet time";
  Pass(LiveCheck::kQuietMs - 100 - 1);
  EXPECT_TRUE(prepared_.empty());
  Pass(1);
  EXPECT_EQ(prepared_, std::vector<std::string>{"KEY a"});
  ASSERT_TRUE(desktop_.workers.RunNext());
  Pass(LiveCheck::kPollMs);
  EXPECT_EQ(Delivered(), std::vector<std::string>{"KEY a"});
  EXPECT_FALSE(check_.Checking());
  EXPECT_FALSE(desktop_.platform().timers.IsRunning(kTimer)) << "nothing ticks once the marks are in";
}

TEST_F(LiveCheckTest, MarksOfATextChangedDuringTheCheckAreDroppedAndTheNewTextIsCheckedAfterIt) {
  Change("fx");
  Pass(LiveCheck::kQuietMs);
  ASSERT_EQ(prepared_.size(), 1u);
  Change("fx2");
  // The quiet time of the second change ends while the first check still runs: it waits for it.
  Pass(LiveCheck::kQuietMs + 3 * LiveCheck::kPollMs);
  EXPECT_EQ(desktop_.workers.started, 1) << "a second worker started while one ran";
  ASSERT_TRUE(desktop_.workers.RunNext());
  Pass(LiveCheck::kPollMs);
  EXPECT_TRUE(Delivered().empty()) << "marks of an outdated text were shown";
  EXPECT_EQ(prepared_, (std::vector<std::string>{"fx", "fx2"}));
  EXPECT_EQ(desktop_.workers.Waiting(), 1);
  ASSERT_TRUE(desktop_.workers.RunNext());
  Pass(LiveCheck::kPollMs);
  EXPECT_EQ(Delivered(), std::vector<std::string>{"fx2"});
  EXPECT_EQ(desktop_.workers.started, 2);
}

TEST_F(LiveCheckTest, AnEmptyWorkChecksNothingAndStopDeliversNothingMore) {
  bool giveWork = false;
  LiveCheck quiet{desktop_.platform().timers, kTimer + 1, desktop_.workers,
                  [&]() -> LiveCheck::Work {
                    if (!giveWork) return {};
                    return WorkForText();
                  },
                  [this](std::vector<LineMark> marks) { Deliver(std::move(marks)); }};
  desktop_.platform().timers.SetHandler([&](int id) {
    if (id == kTimer + 1) quiet.OnTick();
  });
  quiet.OnTextChanged();
  Pass(LiveCheck::kQuietMs + LiveCheck::kPollMs);
  EXPECT_FALSE(quiet.Checking());
  EXPECT_EQ(desktop_.workers.started, 0);
  EXPECT_FALSE(desktop_.platform().timers.IsRunning(kTimer + 1));

  giveWork = true;
  text_ = "late";
  quiet.OnTextChanged();
  Pass(LiveCheck::kQuietMs);
  ASSERT_TRUE(quiet.Checking());
  // Waits for the worker that runs (the fake runs it then); its marks are not given.
  quiet.Stop();
  EXPECT_FALSE(quiet.Checking());
  EXPECT_EQ(desktop_.workers.Waiting(), 0);
  quiet.OnTextChanged();
  Pass(LiveCheck::kQuietMs + LiveCheck::kPollMs);
  EXPECT_TRUE(Delivered().empty());
  EXPECT_EQ(prepared_, std::vector<std::string>{"late"});
}

// A check on a thread of its own that waits until the test lets it finish, so the test decides what runs
// when.
class HeldChecks {
 public:
  LiveCheck::Work WorkFor(std::string text) {
    return [this, text] {
      std::unique_lock lock(mutex_);
      ++running_;
      maxRunning_ = std::max(maxRunning_, running_);
      changed_.notify_all();
      changed_.wait(lock, [this] { return released_ > finished_; });
      ++finished_;
      --running_;
      return MarksOf(text);
    };
  }
  // Waits until a check runs and lets it finish.
  void ReleaseOne() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return running_ > 0; });
    ++released_;
    changed_.notify_all();
  }
  // Lets every check finish, also those still to come.
  void ReleaseAll() {
    std::lock_guard lock(mutex_);
    released_ = 1 << 20;
    changed_.notify_all();
  }
  int MaxRunning() {
    std::lock_guard lock(mutex_);
    return maxRunning_;
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  int running_ = 0;
  int maxRunning_ = 0;
  int released_ = 0;
  int finished_ = 0;
};

TEST_F(LiveCheckTest, OnRealThreadsTheMarksOfAnOutdatedTextAreDroppedAndOneWorkerRunsAtATime) {
  ThreadWorkers threads;
  HeldChecks held;
  LiveCheck threaded{desktop_.platform().timers, kTimer + 1, threads,
                     [&] {
                       prepared_.push_back(text_);
                       return held.WorkFor(text_);
                     },
                     [this](std::vector<LineMark> marks) { Deliver(std::move(marks)); }};
  // A failed expectation must not leave a worker waiting for the join at the end.
  struct ReleaseAtEnd {
    HeldChecks& held;
    ~ReleaseAtEnd() { held.ReleaseAll(); }
  } releaseAtEnd{held};
  desktop_.platform().timers.SetHandler([&](int id) {
    if (id == kTimer + 1) threaded.OnTick();
  });
  // Ticks until done holds; the worker's end is waited for, never guessed from a time.
  const auto tickUntil = [&](const std::function<bool()>& done) {
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!done() && std::chrono::steady_clock::now() < limit) {
      Pass(LiveCheck::kPollMs);
      std::this_thread::yield();
    }
    return done();
  };
  text_ = "fx";
  threaded.OnTextChanged();
  Pass(LiveCheck::kQuietMs);
  ASSERT_EQ(prepared_.size(), 1u);
  text_ = "fx2";
  threaded.OnTextChanged();
  Pass(LiveCheck::kQuietMs + 3 * LiveCheck::kPollMs);
  EXPECT_EQ(prepared_.size(), 1u) << "a second worker started while one ran";
  held.ReleaseOne();
  // The second check starts once the first one's end has been seen.
  ASSERT_TRUE(tickUntil([&] { return prepared_.size() == 2; }));
  EXPECT_TRUE(Delivered().empty()) << "marks of an outdated text were shown";
  held.ReleaseOne();
  ASSERT_TRUE(tickUntil([&] { return !delivered_.empty(); }));
  EXPECT_EQ(Delivered(), std::vector<std::string>{"fx2"});
  EXPECT_FALSE(threaded.Checking());
  EXPECT_EQ(held.MaxRunning(), 1);

  // Stop waits for a worker that still runs.
  text_ = "late";
  threaded.OnTextChanged();
  Pass(LiveCheck::kQuietMs);
  ASSERT_TRUE(threaded.Checking());
  held.ReleaseAll();
  threaded.Stop();
  EXPECT_FALSE(threaded.Checking());
  EXPECT_EQ(Delivered(), std::vector<std::string>{"fx2"});
}

TEST(LineMarksTest, TheMarkOfALineAndItsStatusText) {
  const std::vector<LineMark> marks = {{.line = 2, .kind = LineMarkKind::kDoubtful, .reason = "a"},
                                       {.line = 5, .kind = LineMarkKind::kFails, .reason = "b"}};
  for (const std::int32_t line : {0, 3, 6}) EXPECT_EQ(MarkOfLine(marks, line), nullptr) << line;
  ASSERT_NE(MarkOfLine(marks, 5), nullptr);
  EXPECT_EQ(MarkOfLine(marks, 5)->reason, "b");
  EXPECT_EQ(MarkStatusText(*MarkOfLine(marks, 2)), "3 行目: a");
  EXPECT_EQ(MarkOfLine({}, 0), nullptr);
}

}  // namespace
}  // namespace tapwright
