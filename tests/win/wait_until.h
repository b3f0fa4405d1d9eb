#pragma once
#include <windows.h>

namespace tapwright::testing {

// Polls condition every few milliseconds until it holds or timeoutMs have passed; returns its last answer.
template <typename Condition>
bool WaitUntil(Condition condition, DWORD timeoutMs) {
  const DWORD start = GetTickCount();
  for (;;) {
    if (condition()) return true;
    if (GetTickCount() - start >= timeoutMs) return false;
    Sleep(10);
  }
}

}  // namespace tapwright::testing
