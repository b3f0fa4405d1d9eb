#pragma once
#include <cstdint>

#include "platform/clock.h"
#include "platform/event_pump.h"
#include "platform/platform.h"
#include "player/player_state.h"

namespace tapwright {

// The wait line of a script: waits until more than m - 13 ms have passed, m being n at the playback's speed
// (n itself at 100 %), so at 100 % 12 or less does not wait. Returns false when a stop request (IsPlaying
// cleared) ended the wait.
bool WaitScriptLine(Clock& clock, EventPump& events, const PlayerState& player, std::int32_t n);

// Waits ms milliseconds in 1 ms steps, processing window events after each as a wait line does. Returns false
// as soon as a stop request (IsPlaying cleared) is seen.
bool WaitWhilePlaying(Clock& clock, EventPump& events, const PlayerState& player, std::uint32_t ms);

// How long a script waits for a program to be ready for input before it goes on.
inline constexpr std::uint32_t kProgramIdleBoundMs = 30000;
// Waits until the process is ready for input, at most timeoutMs. Window events are processed meanwhile, and
// a stop request (IsPlaying cleared) ends the wait.
void WaitProcessIdle(Platform& platform, const PlayerState& player, std::uint32_t processId,
                     std::uint32_t timeoutMs);

}  // namespace tapwright
