#pragma once
#include <deque>
#include <functional>
#include <memory>
#include <utility>

#include "platform/workers.h"

namespace tapwright::testing {

// Work on the test's thread: at once, or, while hold is set, when the test runs it. A Worker that goes
// before its work ran runs it then, as the program's waits for its thread.
class FakeWorkers final : public Workers {
 public:
  std::unique_ptr<Worker> Start(std::function<void()> work) override {
    ++started;
    auto job = std::make_shared<Job>(std::move(work));
    if (hold) {
      held_.push_back(job);
    } else {
      job->Run();
    }
    return std::make_unique<FakeWorker>(std::move(job));
  }
  // Runs the oldest held work that has not run; false when there is none.
  bool RunNext() {
    while (!held_.empty()) {
      std::shared_ptr<Job> job = std::move(held_.front());
      held_.pop_front();
      if (job->finished) continue;
      job->Run();
      return true;
    }
    return false;
  }
  // Held works that have not run yet.
  int Waiting() const {
    int waiting = 0;
    for (const auto& job : held_) waiting += job->finished ? 0 : 1;
    return waiting;
  }

  bool hold = false;
  int started = 0;

 private:
  struct Job {
    explicit Job(std::function<void()> w) : work(std::move(w)) {}
    void Run() {
      work();
      finished = true;
    }
    std::function<void()> work;
    bool finished = false;
  };
  class FakeWorker final : public Worker {
   public:
    explicit FakeWorker(std::shared_ptr<Job> job) : job_(std::move(job)) {}
    ~FakeWorker() override {
      if (!job_->finished) job_->Run();
    }
    FakeWorker(const FakeWorker&) = delete;
    FakeWorker& operator=(const FakeWorker&) = delete;
    bool Finished() const override { return job_->finished; }

   private:
    std::shared_ptr<Job> job_;
  };

  std::deque<std::shared_ptr<Job>> held_;
};

}  // namespace tapwright::testing
