#pragma once
#include <functional>
#include <memory>

namespace tapwright {

// One piece of work started away from the user-interface thread.
class Worker {
 public:
  // Waits for the work to end.
  virtual ~Worker() = default;
  // The work has ended; what it wrote is then visible to the thread that asked.
  virtual bool Finished() const = 0;
};

// Runs work away from the user-interface thread, so that a long task does not hold up the typing: the
// program gives each its own thread; the fake desktop runs it on the test's thread when the test lets it.
class Workers {
 public:
  virtual ~Workers() = default;
  virtual std::unique_ptr<Worker> Start(std::function<void()> work) = 0;
};

}  // namespace tapwright
