#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <utility>

#include "platform/clock.h"
#include "platform/timers.h"

namespace tapwright::testing {

// Timers on the virtual clock. A tick is delivered only when DeliverDueTicks runs (the fake desktop's event
// pump calls it, as WM_TIMER comes from a message pump); a timer whose due time the clock jumped past
// several times ticks once, and keeps its rhythm from its start. It does not model the system's coarse
// timer resolution: ticks fall due to the millisecond.
class FakeTimers final : public Timers {
 public:
  explicit FakeTimers(Clock& clock) : clock_(clock) {}

  void SetHandler(std::function<void(int id)> handler) override { handler_ = std::move(handler); }
  bool Start(int id, std::uint32_t periodMs) override;
  void Stop(int id) override { running_.erase(id); }
  bool IsRunning(int id) const override { return running_.contains(id); }

  // One tick for every running timer that is due, earliest first.
  void DeliverDueTicks();
  // The period a running timer has; 0 when it is not running.
  std::uint32_t PeriodOf(int id) const;

 private:
  struct Running {
    std::uint32_t periodMs = 0;
    std::uint32_t dueAt = 0;
  };

  Clock& clock_;
  std::function<void(int id)> handler_;
  std::map<int, Running> running_;
};

}  // namespace tapwright::testing
