/*
 * Reads the time from a millisecond tick, the performance counter and the local wall clock, and
 * counts its requests for a 1 ms timer period so that they can be given back.
 */
#include "platform/win32/win32_clock.h"

#include <windows.h>
// After <windows.h>, which it needs.
#include <mmsystem.h>

namespace tapwright {

Win32Clock::~Win32Clock() {
  while (highResolutionRequests_ > 0) EndHighResolution();
}

// Wraps to 0 after 2^32 ms, about 49.7 days, so take differences in unsigned arithmetic.
std::uint32_t Win32Clock::NowMilliseconds() { return timeGetTime(); }

void Win32Clock::SleepMilliseconds(std::uint32_t ms) { Sleep(ms); }

void Win32Clock::BeginHighResolution() {
  // A refused request is not counted, as there is nothing to end for it.
  if (timeBeginPeriod(1) == TIMERR_NOERROR) ++highResolutionRequests_;
}

void Win32Clock::EndHighResolution() {
  if (highResolutionRequests_ == 0) return;
  timeEndPeriod(1);
  --highResolutionRequests_;
}

std::int64_t Win32Clock::CounterFrequency() {
  LARGE_INTEGER frequency = {};
  QueryPerformanceFrequency(&frequency);
  return frequency.QuadPart;
}

std::int64_t Win32Clock::CounterNow() {
  LARGE_INTEGER now = {};
  QueryPerformanceCounter(&now);
  return now.QuadPart;
}

std::int64_t Win32Clock::LocalSecondsNow() {
  SYSTEMTIME local = {};
  GetLocalTime(&local);
  // The local date and time as a file time: 100 ns steps since 1601-01-01 0:00, a local midnight.
  FILETIME asFileTime = {};
  if (!SystemTimeToFileTime(&local, &asFileTime)) return 0;
  ULARGE_INTEGER steps = {};
  steps.LowPart = asFileTime.dwLowDateTime;
  steps.HighPart = asFileTime.dwHighDateTime;
  // A second is 10,000,000 steps; 25,000,000 steps give 2, the fraction being dropped.
  return static_cast<std::int64_t>(steps.QuadPart / 10'000'000);
}

}  // namespace tapwright
