#pragma once

namespace tapwright {

// Lets the user interface breathe during long work on its own thread: hotkeys, clicks and timers run in here.
class EventPump {
 public:
  virtual ~EventPump() = default;
  virtual void ProcessPendingEvents() = 0;
};

}  // namespace tapwright
