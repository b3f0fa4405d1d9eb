#pragma once
#include <cstdint>

#include "platform/clock.h"
#include "platform/event_pump.h"

namespace tapwright {

// Waits at least ms milliseconds, processing window events; it does not look for a stop request.
void WaitMilliseconds(Clock& clock, EventPump& events, std::uint32_t ms);

}  // namespace tapwright
