#include "player/poll_wait.h"

#include <algorithm>

#include "player/waits.h"

namespace tapwright {

PollOutcome PollUntil(Clock& clock, EventPump& events, const PlayerState& player, std::uint32_t timeoutMs,
                      const std::function<bool()>& found) {
  const std::uint32_t start = clock.NowMilliseconds();
  for (;;) {
    if (found()) return PollOutcome::kFound;
    const std::uint32_t elapsed = clock.NowMilliseconds() - start;
    if (timeoutMs != 0 && elapsed >= timeoutMs) return PollOutcome::kTimedOut;
    const std::uint32_t pause =
        timeoutMs == 0 ? kDesktopPollMs : std::min(kDesktopPollMs, timeoutMs - elapsed);
    if (!WaitWhilePlaying(clock, events, player, pause)) return PollOutcome::kStopped;
  }
}

}  // namespace tapwright
