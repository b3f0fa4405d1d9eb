#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "editing/line_marks.h"
#include "platform/timers.h"
#include "platform/workers.h"

namespace tapwright {

// Checks the editor's script off the typing path. A change of the text waits for a quiet time; then the
// text of that moment is taken on the user-interface thread and checked by a worker, and the marks
// come back on a tick of the timer. Marks for a text that has changed since are dropped; one worker runs at a
// time, and a change during its run is checked after it.
class LiveCheck {
 public:
  // The quiet time after the last change, and how often a running check is looked at.
  static constexpr std::uint32_t kQuietMs = 300;
  static constexpr std::uint32_t kPollMs = 20;

  using Work = std::function<std::vector<LineMark>()>;
  // Called on the user-interface thread when a check is due: takes what the check needs and returns the work
  // for the worker, which must touch nothing else; an empty work checks nothing.
  using Prepare = std::function<Work()>;
  using Deliver = std::function<void(std::vector<LineMark> marks)>;

  LiveCheck(Timers& timers, int timerId, Workers& workers, Prepare prepare, Deliver deliver);
  // Waits for a running check.
  ~LiveCheck();
  LiveCheck(const LiveCheck&) = delete;
  LiveCheck& operator=(const LiveCheck&) = delete;

  void OnTextChanged();
  // The tick of the timer given at construction.
  void OnTick();
  // Waits for a running check and delivers nothing more.
  void Stop();

  // A worker runs.
  bool Checking() const { return worker_ != nullptr; }

 private:
  void StartWorker();
  // Collects a finished worker's marks, delivered when they are for the text as it stands.
  void CollectFinished();

  Timers& timers_;
  int timerId_;
  Workers& workers_;
  Prepare prepare_;
  Deliver deliver_;
  bool stopped_ = false;
  // Counts the changes; a worker checks the text of one count.
  std::uint64_t version_ = 0;
  std::uint64_t workerVersion_ = 0;
  // The next tick ends the quiet time.
  bool waitingQuiet_ = false;
  // The timer ticks at kPollMs for a running worker.
  bool polling_ = false;
  // A check is due but waits for the worker that runs.
  bool due_ = false;
  // Written by the worker, read by this thread once the worker has finished.
  std::vector<LineMark> workerMarks_;
  std::unique_ptr<Worker> worker_;
};

}  // namespace tapwright
