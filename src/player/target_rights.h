#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "platform/processes.h"
#include "platform/window_handle.h"
#include "platform/window_system.h"

namespace tapwright {

// The system drops the input a program sends to the windows of a process with more rights than its own
// (one run as administrator). Before input goes out this looks at the window in front, which is the one that
// receives it, and says so once per playback, the first time such a window is in front.
class TargetRightsWatch {
 public:
  TargetRightsWatch(WindowSystem& windows, Processes& processes);

  // A playback starts: it has said nothing yet.
  void StartPlayback();
  // Input is about to go out.
  void BeforeInput();

  // Told the reason, with the window's title; the playback goes on, as window messages and the like still
  // reach the window.
  std::function<void(std::string_view message)> onOutOfReach;

 private:
  WindowSystem& windows_;
  Processes& processes_;
  // The window looked at last: input to the same window is not looked at again.
  WindowHandle lastLooked_ = 0;
  bool told_ = false;
};

// What the user is told about a window of a process with more rights than the program's.
std::string OutOfReachMessage(std::string_view title);

}  // namespace tapwright
