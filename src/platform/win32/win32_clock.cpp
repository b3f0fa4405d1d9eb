#include "platform/win32/win32_clock.h"

#include <windows.h>
// After <windows.h>, which it needs.
#include <mmsystem.h>

namespace tapwright {

Win32Clock::~Win32Clock() {
  while (highResolutionRequests_ > 0) EndHighResolution();
}

std::uint32_t Win32Clock::NowMilliseconds() { return timeGetTime(); }

void Win32Clock::SleepMilliseconds(std::uint32_t ms) { Sleep(ms); }

void Win32Clock::BeginHighResolution() {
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

}  // namespace tapwright
