#include "player/waits.h"

#include <algorithm>

#include "player/playback_speed.h"

namespace tapwright {
namespace {

// A program busy starting up is asked again this often, so hotkeys and stop requests are not held up.
constexpr std::uint32_t kIdleSliceMs = 50;

}  // namespace

bool WaitScriptLine(Clock& clock, EventPump& events, const PlayerState& player, std::int32_t n) {
  // Recorded scripts hold the time between events, less the 13 ms that a line's own overhead once took. That
  // overhead does not change with the speed, so it comes off after the speed has scaled the wait.
  // Held inside the 32-bit clock's span, which a slowed wait of weeks would otherwise pass.
  const std::int64_t threshold =
      std::min<std::int64_t>(ScaledWaitMs(n, player.SpeedPercent) - 13, std::int64_t{UINT32_MAX} - 1);
  const std::uint32_t start = clock.NowMilliseconds();
  for (;;) {
    const std::uint32_t elapsed = clock.NowMilliseconds() - start;
    if (static_cast<std::int64_t>(elapsed) > threshold) return true;
    events.ProcessPendingEvents();
    clock.SleepMilliseconds(1);
    if (!player.IsPlaying) return false;
  }
}

bool WaitWhilePlaying(Clock& clock, EventPump& events, const PlayerState& player, std::uint32_t ms) {
  const std::uint32_t start = clock.NowMilliseconds();
  while (clock.NowMilliseconds() - start < ms) {
    events.ProcessPendingEvents();
    clock.SleepMilliseconds(1);
    if (!player.IsPlaying) return false;
  }
  return true;
}

void WaitProcessIdle(Platform& platform, const PlayerState& player, std::uint32_t processId,
                     std::uint32_t timeoutMs) {
  const std::uint32_t start = platform.clock.NowMilliseconds();
  // In slices, so the hotkeys stay alive and a stop request is seen while a program is busy.
  for (;;) {
    if (platform.windows.WaitForIdle(processId, kIdleSliceMs) != IdleWaitResult::kTimedOut) return;
    platform.events.ProcessPendingEvents();
    if (!player.IsPlaying) return;
    if (platform.clock.NowMilliseconds() - start >= timeoutMs) return;
  }
}

}  // namespace tapwright
