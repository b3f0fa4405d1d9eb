#include "support/fake_timers.h"

#include <algorithm>
#include <vector>

namespace tapwright::testing {
namespace {

// The system raises shorter periods to this (USER_TIMER_MINIMUM).
constexpr std::uint32_t kShortestPeriodMs = 10;

bool IsDue(std::uint32_t now, std::uint32_t dueAt) { return static_cast<std::int32_t>(now - dueAt) >= 0; }

}  // namespace

bool FakeTimers::Start(int id, std::uint32_t periodMs) {
  const std::uint32_t period = std::max(periodMs, kShortestPeriodMs);
  running_[id] = {period, clock_.NowMilliseconds() + period};
  return true;
}

void FakeTimers::DeliverDueTicks() {
  const std::uint32_t now = clock_.NowMilliseconds();
  // How long ago each timer fell due, and its id.
  std::vector<std::pair<std::uint32_t, int>> due;
  for (const auto& [id, timer] : running_) {
    if (IsDue(now, timer.dueAt)) due.push_back({now - timer.dueAt, id});
  }
  std::sort(due.begin(), due.end(), [](const auto& a, const auto& b) {
    return a.first > b.first || (a.first == b.first && a.second < b.second);
  });
  for (const auto& [late, id] : due) {
    // An earlier handler may have stopped or restarted this one.
    const auto found = running_.find(id);
    if (found == running_.end() || !IsDue(now, found->second.dueAt)) continue;
    Running& timer = found->second;
    // The next due time lies after now before the handler runs, so a pump inside it cannot tick again.
    timer.dueAt += ((now - timer.dueAt) / timer.periodMs + 1) * timer.periodMs;
    if (handler_) handler_(id);
  }
}

std::uint32_t FakeTimers::PeriodOf(int id) const {
  const auto found = running_.find(id);
  return found == running_.end() ? 0 : found->second.periodMs;
}

}  // namespace tapwright::testing
