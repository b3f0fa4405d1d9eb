/*
 * Repeats a caller's test until it holds, time runs out or playback stops, pumping events between
 * looks.
 */
#include "player/poll_wait.h"

#include <algorithm>

#include "player/waits.h"

namespace tapwright {

PollOutcome PollUntil(Clock& clock, EventPump& events, const PlayerState& player, std::uint32_t timeoutMs,
                      const std::function<bool()>& found) {
  const std::uint32_t start = clock.NowMilliseconds();
  for (;;) {
    const std::uint32_t lookStart = clock.NowMilliseconds();
    if (found()) return PollOutcome::kFound;
    const std::uint32_t now = clock.NowMilliseconds();
    // Unsigned subtraction stays right when the millisecond counter wraps past zero.
    const std::uint32_t elapsed = now - start;
    if (timeoutMs != 0 && elapsed >= timeoutMs) return PollOutcome::kTimedOut;
    const std::uint32_t looked = now - lookStart;
    std::uint32_t pause = looked < kDesktopPollMs ? kDesktopPollMs - looked : 1;
    // Cuts the last pause to the deadline: at 100 of 120 ms it is at most 20.
    if (timeoutMs != 0) pause = std::min(pause, timeoutMs - elapsed);
    if (!WaitWhilePlaying(clock, events, player, pause)) return PollOutcome::kStopped;
  }
}

}  // namespace tapwright
