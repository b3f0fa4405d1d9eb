#pragma once
#include <windows.h>

#include "shell/main_view.h"

namespace tapwright {

// Tells whether another copy of the program runs in this session. Each copy holds two named marks: one
// while it runs, let go of when it starts to end, and one for as long as it lives. A copy that crashed
// leaves both, so it never blocks the next start.
class SingleInstance {
 public:
  SingleInstance() = default;
  ~SingleInstance();
  SingleInstance(const SingleInstance&) = delete;
  SingleInstance& operator=(const SingleInstance&) = delete;

  // kNone when this copy has taken both marks: none was held, or the copy that is ending let go of the
  // second within the wait. The waiting copy holds the first meanwhile, so a third copy finds it running.
  OtherCopy FindOtherCopy();
  // This copy starts to end: one started now waits for it to be gone.
  void BeginEnding();

 private:
  HANDLE running_ = nullptr;
  HANDLE alive_ = nullptr;
};

}  // namespace tapwright
