#pragma once
#include <cstdint>

#include "platform/clock.h"
#include "platform/event_pump.h"
#include "player/player_state.h"

namespace tapwright {

// Waits at least ms milliseconds, processing window events; it does not look for a stop request.
void WaitMilliseconds(Clock& clock, EventPump& events, std::uint32_t ms);

// The wait line of a script: waits until more than n - 13 ms have passed, so 12 or less does not wait.
// Returns false when a stop request (IsPlaying cleared) ended the wait.
bool WaitScriptLine(Clock& clock, EventPump& events, const PlayerState& player, std::int32_t n);

}  // namespace tapwright
