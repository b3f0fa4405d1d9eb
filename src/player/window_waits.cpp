#include "player/window_waits.h"

#include <string>
#include <vector>

#include "player/poll_wait.h"
#include "player/screen_command_fields.h"
#include "script/control_path.h"
#include "script/script_error.h"
#include "text/split_text.h"

namespace tapwright {

WindowWaits::WindowWaits(Platform& platform, const PlayerState& player, WindowCommands& windows)
    : platform_(platform), player_(player), windows_(windows) {}

PollOutcome WindowWaits::WaitVisible(std::string_view spec, std::uint32_t timeoutMs, WindowHandle& found) {
  WindowSystem& system = platform_.windows;
  return PollUntil(platform_.clock, platform_.events, player_, timeoutMs, [&] {
    // A window is made before it is shown: keys sent to it before then would go to the window in front.
    found = windows_.WindowNamedBy(spec);
    return found != 0 && system.IsVisible(found);
  });
}

bool WindowWaits::WaitWindow(std::string_view argument) {
  const TargetWaitFields fields = ParseWindowWait(argument);
  WindowHandle found = 0;
  const PollOutcome outcome = WaitVisible(fields.target, fields.timeoutMs, found);
  if (outcome == PollOutcome::kStopped) return false;
  if (outcome == PollOutcome::kTimedOut) {
    throw ScriptError("ウィンドウが現れませんでした: " + std::string(fields.target));
  }
  windows_.ActivateFoundWindow(found);
  return true;
}

bool WindowWaits::ActivateWindow(std::string_view spec) {
  if (player_.WindowLineWaitMs != 0) {
    WindowHandle found = 0;
    switch (WaitVisible(spec, player_.WindowLineWaitMs, found)) {
      case PollOutcome::kStopped: return false;
      case PollOutcome::kFound: windows_.ActivateFoundWindow(found); return true;
      case PollOutcome::kTimedOut: break;
    }
  }
  windows_.ActivateWindow(spec);
  return true;
}

bool WindowWaits::WaitControl(std::string_view argument) {
  const TargetWaitFields fields = ParseControlWait(argument);
  const std::vector<std::string_view> path = SplitText(fields.target, ",");
  WindowSystem& system = platform_.windows;
  const PollOutcome outcome = PollUntil(platform_.clock, platform_.events, player_, fields.timeoutMs, [&] {
    const WindowHandle control = ResolveControlPath(system, path);
    return control != 0 && system.IsVisible(control) && system.IsEnabled(control);
  });
  if (outcome == PollOutcome::kStopped) return false;
  if (outcome == PollOutcome::kTimedOut) {
    throw ScriptError("コントロールが現れませんでした: " + std::string(fields.target));
  }
  return true;
}

}  // namespace tapwright
