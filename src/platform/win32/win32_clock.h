#pragma once
#include "platform/clock.h"

namespace tapwright {

class Win32Clock final : public Clock {
 public:
  Win32Clock() = default;
  // Gives back the 1 ms periods still requested, so the system's timer rate never stays raised.
  ~Win32Clock() override;
  Win32Clock(const Win32Clock&) = delete;
  Win32Clock& operator=(const Win32Clock&) = delete;

  std::uint32_t NowMilliseconds() override;
  void SleepMilliseconds(std::uint32_t ms) override;
  void BeginHighResolution() override;
  // Ends only periods this clock began: the system counts them per process.
  void EndHighResolution() override;
  std::int64_t CounterFrequency() override;
  std::int64_t CounterNow() override;
  std::int64_t LocalSecondsNow() override;

  int HighResolutionRequests() const { return highResolutionRequests_; }

 private:
  int highResolutionRequests_ = 0;
};

}  // namespace tapwright
