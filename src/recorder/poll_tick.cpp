#include "recorder/poll_tick.h"

#include <string>
#include <string_view>

#include "platform/window_helpers.h"
#include "text/split_text.h"

namespace tapwright {
namespace {

// Windows of the shell that a playback cannot go back to.
constexpr std::string_view kUnrecordedWindowClasses[] = {"Static", "Shell_TrayWnd", "Progman", "WorkerW",
                                                         "DV2ControlHost"};

void CheckActiveWindow(const PollTickContext& context) {
  const WindowHandle foreground = context.windows.Foreground();
  if (foreground == context.mainWindow || foreground == context.state.lastRecordedWindow) return;
  context.state.lastRecordedWindow = foreground;
  const std::string className = GetWindowClass(context.windows, foreground);
  if (className.empty()) return;
  for (std::string_view unrecorded : kUnrecordedWindowClasses) {
    if (className == unrecorded) return;
  }
  // A class or title that holds a line break would plant the rest as a script line of its own.
  const std::string title = GetControlText(context.windows, foreground);
  context.lines.Add("W " + std::string(FirstLine(className)) + "," + std::string(FirstLine(title)));
}

}  // namespace

void RunRecordingTick(const PollTickContext& context) {
  if (context.options.activeWindow) CheckActiveWindow(context);
}

}  // namespace tapwright
