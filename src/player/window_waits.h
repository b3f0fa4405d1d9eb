#pragma once
#include <string_view>

#include "platform/platform.h"
#include "player/player_state.h"
#include "player/poll_wait.h"
#include "player/window_commands.h"

namespace tapwright {

// The lines that wait for a window or a control of another program to be there. Each returns false when a
// stop request ended the wait (the line is to run again on a resume) and throws ScriptError when the time
// runs out or a field is wrong.
class WindowWaits {
 public:
  WindowWaits(Platform& platform, const PlayerState& player, WindowCommands& windows);

  // "ms,class,title" or "ms,text": until the window the W line would name is visible, then what W does.
  bool WaitWindow(std::string_view argument);
  // A W line: with PlayerState::WindowLineWaitMs set, it first waits up to that long for its window as
  // WaitWindow does; when none comes it does what it does without the wait, and fails nothing.
  bool ActivateWindow(std::string_view spec);
  // "ms,control path": until the control exists, is visible and is enabled.
  bool WaitControl(std::string_view argument);

 private:
  // Until the window spec names is visible; found holds it then.
  PollOutcome WaitVisible(std::string_view spec, std::uint32_t timeoutMs, WindowHandle& found);

  Platform& platform_;
  const PlayerState& player_;
  WindowCommands& windows_;
};

}  // namespace tapwright
