#include "editing/live_check.h"

#include <utility>

namespace tapwright {

LiveCheck::LiveCheck(Timers& timers, int timerId, Prepare prepare, Deliver deliver)
    : timers_(timers), timerId_(timerId), prepare_(std::move(prepare)), deliver_(std::move(deliver)) {}

LiveCheck::~LiveCheck() {
  if (worker_.joinable()) worker_.join();
}

void LiveCheck::OnTextChanged() {
  if (stopped_) return;
  ++version_;
  waitingQuiet_ = true;
  polling_ = false;
  // Each change starts the quiet time again: a burst of typing gives one check, after its last key.
  timers_.Start(timerId_, kQuietMs);
}

void LiveCheck::OnTick() {
  if (stopped_) return;
  CollectFinished();
  if (waitingQuiet_) {
    waitingQuiet_ = false;
    due_ = true;
  }
  if (due_ && !worker_.joinable()) StartWorker();
  if (!worker_.joinable()) {
    timers_.Stop(timerId_);
    polling_ = false;
  } else if (!polling_) {
    timers_.Start(timerId_, kPollMs);
    polling_ = true;
  }
}

void LiveCheck::Stop() {
  stopped_ = true;
  timers_.Stop(timerId_);
  if (worker_.joinable()) worker_.join();
}

void LiveCheck::StartWorker() {
  due_ = false;
  Work work = prepare_();
  if (!work) return;
  workerVersion_ = version_;
  finished_.store(false, std::memory_order_relaxed);
  worker_ = std::thread([this, work = std::move(work)] {
    workerMarks_ = work();
    finished_.store(true, std::memory_order_release);
  });
}

void LiveCheck::CollectFinished() {
  if (!worker_.joinable() || !finished_.load(std::memory_order_acquire)) return;
  worker_.join();
  std::vector<LineMark> marks = std::move(workerMarks_);
  workerMarks_.clear();
  if (workerVersion_ == version_) deliver_(std::move(marks));
}

}  // namespace tapwright
