#pragma once
#include "platform/event_pump.h"

namespace tapwright {

// Runs the calling thread's queued messages through the usual translate-and-dispatch.
class Win32EventPump final : public EventPump {
 public:
  // Stops at WM_QUIT and posts it again, so the main message loop still sees it and the program ends.
  void ProcessPendingEvents() override;
};

}  // namespace tapwright
