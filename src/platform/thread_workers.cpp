#include "platform/thread_workers.h"

#include <atomic>
#include <thread>
#include <utility>

namespace tapwright {
namespace {

class ThreadWorker final : public Worker {
 public:
  explicit ThreadWorker(std::function<void()> work)
      : thread_([this, work = std::move(work)] {
          work();
          finished_.store(true, std::memory_order_release);
        }) {}
  ~ThreadWorker() override { thread_.join(); }
  ThreadWorker(const ThreadWorker&) = delete;
  ThreadWorker& operator=(const ThreadWorker&) = delete;

  bool Finished() const override { return finished_.load(std::memory_order_acquire); }

 private:
  // Set before the thread starts, which reads it.
  std::atomic<bool> finished_{false};
  std::thread thread_;
};

}  // namespace

std::unique_ptr<Worker> ThreadWorkers::Start(std::function<void()> work) {
  return std::make_unique<ThreadWorker>(std::move(work));
}

}  // namespace tapwright
