#pragma once
#include <windows.h>

#include <functional>

namespace tapwright {

// Keeps a modal window's owner disabled while the window is shown, and gives it back as it was however the
// showing ends.
class DisabledOwner {
 public:
  explicit DisabledOwner(HWND owner);
  ~DisabledOwner() { Enable(); }
  DisabledOwner(const DisabledOwner&) = delete;
  DisabledOwner& operator=(const DisabledOwner&) = delete;
  // Before the modal window goes, so that the system gives the activation back to the owner and to no other
  // program.
  void Enable();

 private:
  HWND owner_;
  bool disabled_ = false;
};

// Runs the thread's messages while keepGoing says so and the window exists. filter may take a message
// itself (true) before it is translated and dispatched. When the program is asked to end, the request is
// posted again for the loop outside, and this one ends.
void RunModalLoop(HWND window, const std::function<bool()>& keepGoing,
                  const std::function<bool(MSG&)>& filter);

}  // namespace tapwright
