/*
 * One timer serves two phases: a change starts the quiet time, and the tick that ends it starts a
 * worker and turns the timer to polling until the marks are collected. Version numbers tell
 * whether the marks still fit the text.
 */
#include "editing/live_check.h"

#include <utility>

namespace tapwright {

LiveCheck::LiveCheck(Timers& timers, int timerId, Workers& workers, Prepare prepare, Deliver deliver)
    : timers_(timers),
      timerId_(timerId),
      workers_(workers),
      prepare_(std::move(prepare)),
      deliver_(std::move(deliver)) {}

LiveCheck::~LiveCheck() { worker_.reset(); }

void LiveCheck::OnTextChanged() {
  if (stopped_) return;
  ++version_;
  waitingQuiet_ = true;
  // The quiet time takes over the timer, so a worker still running needs the poll period set again
  // by the next tick.
  polling_ = false;
  // Each change starts the quiet time again: a burst of typing gives one check, after its last key.
  timers_.Start(timerId_, kQuietMs);
}

void LiveCheck::OnTick() {
  if (stopped_) return;
  // Collected first, so that a check that is due can start on this same tick.
  CollectFinished();
  if (waitingQuiet_) {
    waitingQuiet_ = false;
    due_ = true;
  }
  if (due_ && worker_ == nullptr) StartWorker();
  if (worker_ == nullptr) {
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
  worker_.reset();
}

void LiveCheck::StartWorker() {
  due_ = false;
  Work work = prepare_();
  if (!work) return;
  workerVersion_ = version_;
  worker_ = workers_.Start([this, work = std::move(work)] { workerMarks_ = work(); });
}

void LiveCheck::CollectFinished() {
  if (worker_ == nullptr || !worker_->Finished()) return;
  worker_.reset();
  std::vector<LineMark> marks = std::move(workerMarks_);
  workerMarks_.clear();
  if (workerVersion_ == version_) deliver_(std::move(marks));
}

}  // namespace tapwright
