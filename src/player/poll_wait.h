#pragma once
#include <cstdint>
#include <functional>

#include "platform/clock.h"
#include "platform/event_pump.h"
#include "player/player_state.h"

namespace tapwright {

// How often a wait for something on the desktop looks, from the start of one look to the start of the next.
// The recorder and the capture tool poll at this rate too: a window, a colour or a picture that appears is
// seen within 50 ms plus one look, inside the 100 ms a user notices, while between looks the waiting playback
// leaves the processor to the program it waits for instead of spinning.
inline constexpr std::uint32_t kDesktopPollMs = 50;

enum class PollOutcome { kFound, kTimedOut, kStopped };

// Looks at once, then every kDesktopPollMs, until found() holds or timeoutMs have passed (0: no limit); a
// last look comes at the deadline. A look that takes longer than kDesktopPollMs (a whole-screen grab under a
// slow display) is followed by the next after one round of window events. Between looks window events are
// processed every millisecond as in a wait line, and a stop request (IsPlaying cleared) ends the wait.
PollOutcome PollUntil(Clock& clock, EventPump& events, const PlayerState& player, std::uint32_t timeoutMs,
                      const std::function<bool()>& found);

}  // namespace tapwright
