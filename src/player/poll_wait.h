#pragma once
#include <cstdint>
#include <functional>

#include "platform/clock.h"
#include "platform/event_pump.h"
#include "player/player_state.h"

namespace tapwright {

// How long a wait for something on the desktop pauses between two looks. The recorder and the capture tool
// poll at this rate too: a window, a colour or a picture that appears is seen within 50 ms plus one look,
// well inside the 100 ms a user notices, while a look (a whole-screen grab and search takes a few
// milliseconds) costs the waiting playback only a small share of one core instead of a busy loop.
inline constexpr std::uint32_t kDesktopPollMs = 50;

enum class PollOutcome { kFound, kTimedOut, kStopped };

// Looks at once, then again after every kDesktopPollMs, until found() holds or timeoutMs have passed (0: no
// limit); a last look comes at the deadline. Between looks window events are processed every millisecond
// as in a wait line, and a stop request (IsPlaying cleared) ends the wait within a millisecond.
PollOutcome PollUntil(Clock& clock, EventPump& events, const PlayerState& player, std::uint32_t timeoutMs,
                      const std::function<bool()>& found);

}  // namespace tapwright
