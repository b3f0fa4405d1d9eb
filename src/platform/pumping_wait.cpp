#include "platform/pumping_wait.h"

namespace tapwright {

void WaitMilliseconds(Clock& clock, EventPump& events, std::uint32_t ms) {
  const std::uint32_t start = clock.NowMilliseconds();
  while (clock.NowMilliseconds() - start < ms) {
    events.ProcessPendingEvents();
    clock.SleepMilliseconds(1);
  }
}

}  // namespace tapwright
