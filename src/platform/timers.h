#pragma once
#include <cstdint>
#include <functional>

namespace tapwright {

// Periodic timers of the user-interface thread, by id. Ticks arrive while events are processed (the message
// loop or an event pump), never in the middle of other work; the object stops its timers when it goes.
class Timers {
 public:
  virtual ~Timers() = default;
  // Receives the id of every tick.
  virtual void SetHandler(std::function<void(int id)> handler) = 0;
  // Starts id with this period, or gives a running one the new period from now.
  virtual bool Start(int id, std::uint32_t periodMs) = 0;
  // Nothing happens for a timer that is not running.
  virtual void Stop(int id) = 0;
  virtual bool IsRunning(int id) const = 0;
};

}  // namespace tapwright
