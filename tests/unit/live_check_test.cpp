#include "editing/live_check.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

#include "support/fake_desktop.h"

namespace tapwright {
namespace {

constexpr int kTimer = 7;

// A check whose worker waits until the test lets it finish, so the test decides what runs when.
class HeldChecks {
 public:
  // The work for the text of this moment: one mark whose reason is the text.
  LiveCheck::Work WorkFor(std::string text) {
    prepared.push_back(text);
    return [this, text] {
      std::unique_lock lock(mutex_);
      ++running_;
      maxRunning_ = std::max(maxRunning_, running_);
      changed_.notify_all();
      changed_.wait(lock, [this] { return released_ > finished_; });
      ++finished_;
      --running_;
      changed_.notify_all();
      return std::vector<LineMark>{{.line = 0, .kind = LineMarkKind::kFails, .reason = text}};
    };
  }
  // Lets the running check finish and waits until it has.
  void FinishOne() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return running_ > 0; });
    ++released_;
    changed_.notify_all();
    changed_.wait(lock, [this] { return finished_ == released_; });
  }
  // Lets every check finish at once, also those still to come.
  void ReleaseAll() {
    std::lock_guard lock(mutex_);
    released_ = 1 << 20;
    changed_.notify_all();
  }
  int MaxRunning() {
    std::lock_guard lock(mutex_);
    return maxRunning_;
  }

  std::vector<std::string> prepared;

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  int running_ = 0;
  int maxRunning_ = 0;
  int released_ = 0;
  int finished_ = 0;
};

class LiveCheckTest : public ::testing::Test {
 protected:
  void SetUp() override {
    desktop_.platform().timers.SetHandler([this](int id) {
      if (id == kTimer) check_.OnTick();
    });
  }
  void TearDown() override { checks_.ReleaseAll(); }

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

  testing::FakeDesktop desktop_;
  HeldChecks checks_;
  std::string text_;
  std::vector<std::vector<LineMark>> delivered_;
  LiveCheck check_{desktop_.platform().timers, kTimer, [this] { return checks_.WorkFor(text_); },
                   [this](std::vector<LineMark> marks) { delivered_.push_back(std::move(marks)); }};
};

TEST_F(LiveCheckTest, ABurstOfEditsGivesOneCheckOfTheLastTextAfterTheQuietTime) {
  for (const char* text : {"K", "KE", "KEY", "KEY a"}) {
    Change(text);
    Pass(100);
  }
  EXPECT_TRUE(checks_.prepared.empty()) << "no check while the edits come closer than the quiet time";
  Pass(LiveCheck::kQuietMs - 100 - 1);
  EXPECT_TRUE(checks_.prepared.empty());
  Pass(1);
  EXPECT_EQ(checks_.prepared, std::vector<std::string>{"KEY a"});
  checks_.FinishOne();
  Pass(LiveCheck::kPollMs);
  EXPECT_EQ(Delivered(), std::vector<std::string>{"KEY a"});
  EXPECT_FALSE(desktop_.platform().timers.IsRunning(kTimer)) << "nothing ticks once the marks are in";
}

TEST_F(LiveCheckTest, MarksOfATextChangedDuringTheCheckAreDroppedAndTheNewTextIsCheckedAfterIt) {
  Change("fx");
  Pass(LiveCheck::kQuietMs);
  ASSERT_EQ(checks_.prepared.size(), 1u);
  Change("fx2");
  // The quiet time of the second change ends while the first check still runs: it waits for it.
  Pass(LiveCheck::kQuietMs + 3 * LiveCheck::kPollMs);
  EXPECT_EQ(checks_.prepared.size(), 1u) << "a second worker started while one ran";
  checks_.FinishOne();
  Pass(LiveCheck::kPollMs);
  EXPECT_TRUE(Delivered().empty()) << "marks of an outdated text were shown";
  EXPECT_EQ(checks_.prepared, (std::vector<std::string>{"fx", "fx2"}));
  checks_.FinishOne();
  Pass(LiveCheck::kPollMs);
  EXPECT_EQ(Delivered(), std::vector<std::string>{"fx2"});
  EXPECT_EQ(checks_.MaxRunning(), 1);
}

TEST_F(LiveCheckTest, AnEmptyWorkChecksNothingAndStopDeliversNothingMore) {
  bool giveWork = false;
  LiveCheck quiet{desktop_.platform().timers, kTimer + 1,
                  [&]() -> LiveCheck::Work {
                    if (!giveWork) return {};
                    return checks_.WorkFor("late");
                  },
                  [this](std::vector<LineMark> marks) { delivered_.push_back(std::move(marks)); }};
  desktop_.platform().timers.SetHandler([&](int id) {
    if (id == kTimer + 1) quiet.OnTick();
  });
  quiet.OnTextChanged();
  Pass(LiveCheck::kQuietMs + LiveCheck::kPollMs);
  EXPECT_FALSE(quiet.Checking());
  EXPECT_FALSE(desktop_.platform().timers.IsRunning(kTimer + 1));

  giveWork = true;
  quiet.OnTextChanged();
  Pass(LiveCheck::kQuietMs);
  ASSERT_TRUE(quiet.Checking());
  checks_.ReleaseAll();
  // Waits for the worker that runs; its marks are not given.
  quiet.Stop();
  EXPECT_FALSE(quiet.Checking());
  quiet.OnTextChanged();
  Pass(LiveCheck::kQuietMs + LiveCheck::kPollMs);
  EXPECT_TRUE(Delivered().empty());
  EXPECT_EQ(checks_.prepared, std::vector<std::string>{"late"});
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
