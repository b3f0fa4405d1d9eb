#pragma once
#include <windows.h>

namespace tapwright {

// Tells whether another copy of the program runs in this session; the first copy holds a named mutex for
// as long as it lives, so a copy that crashed never blocks the next start.
class SingleInstance {
 public:
  SingleInstance() = default;
  ~SingleInstance();
  SingleInstance(const SingleInstance&) = delete;
  SingleInstance& operator=(const SingleInstance&) = delete;

  // True when another copy holds the mark; otherwise this copy takes it.
  bool AnotherCopyRuns();

 private:
  HANDLE mutex_ = nullptr;
};

}  // namespace tapwright
