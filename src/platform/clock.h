#pragma once
#include <cstdint>

namespace tapwright {

// Millisecond clock and sleep of the user-interface thread.
class Clock {
 public:
  virtual ~Clock() = default;
  // Wraps around like the system's millisecond counter; callers subtract in 32 bits.
  virtual std::uint32_t NowMilliseconds() = 0;
  virtual void SleepMilliseconds(std::uint32_t ms) = 0;
  // Sleeps are coarse by default on Windows; a playback asks for 1 ms steps while it runs.
  virtual void BeginHighResolution() = 0;
  virtual void EndHighResolution() = 0;
  // Ticks a second of the high-resolution counter; 0 when the system has none.
  virtual std::int64_t CounterFrequency() = 0;
  // The high-resolution counter now, in ticks of CounterFrequency.
  virtual std::int64_t CounterNow() = 0;
  // The local date and time in whole seconds since a fixed epoch that began at a local midnight, so the
  // remainder by 86400 is the time of day. It follows the user's changes of the clock and of summer time.
  virtual std::int64_t LocalSecondsNow() = 0;
};

class HighResolutionScope {
 public:
  explicit HighResolutionScope(Clock& clock) : clock_(clock) { clock_.BeginHighResolution(); }
  ~HighResolutionScope() { clock_.EndHighResolution(); }
  HighResolutionScope(const HighResolutionScope&) = delete;
  HighResolutionScope& operator=(const HighResolutionScope&) = delete;

 private:
  Clock& clock_;
};

}  // namespace tapwright
