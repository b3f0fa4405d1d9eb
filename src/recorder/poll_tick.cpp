#include "recorder/poll_tick.h"

#include <bitset>
#include <optional>
#include <string>
#include <string_view>

#include "platform/window_helpers.h"
#include "recorder/event_lines.h"
#include "recorder/key_line_text.h"
#include "text/split_text.h"

namespace tapwright {
namespace {

// The side-neutral Shift, Ctrl and Alt (their sides are recorded instead), and OEM codes that are never
// recorded.
constexpr std::uint16_t kNeverPolled[] = {16, 17, 18, 240, 242, 245, 246, 251};
constexpr std::uint16_t kButtonKeys[] = {1, 2, 4};
constexpr std::uint16_t kLeftButton = 1;
// Windows of the shell that a playback cannot go back to.
constexpr std::string_view kUnrecordedWindowClasses[] = {"Static", "Shell_TrayWnd", "Progman", "WorkerW",
                                                         "DV2ControlHost"};

std::bitset<256> SkipList(const PollTickContext& context) {
  std::bitset<256> skip;
  for (std::uint16_t vk : kNeverPolled) skip[vk] = true;
  for (std::uint16_t vk :
       {context.recordingKeys.moveKey, context.recordingKeys.clickKey, context.state.ignoredKey}) {
    if (vk < skip.size()) skip[vk] = true;
  }
  if (!context.options.clicks && !context.state.clickKeyHeld) {
    for (std::uint16_t vk : kButtonKeys) skip[vk] = true;
  }
  return skip;
}

// A click on the program's own windows (its menus, its dialogs): the main window is active then, or, where a
// click does not activate a window (Wine without a window manager), the cursor lies on a window of its own.
bool ClickOnTheProgram(const PollTickContext& context) {
  if (context.mainWindow == 0) return false;
  if (context.windows.ActiveWindow() == context.mainWindow) return true;
  const std::optional<ScreenPoint> cursor = context.input.CursorPosition();
  return cursor && IsOnTheProgram(context.windows, context.mainWindow, *cursor);
}

// The highest key down that gives a line, a modifier or button only at the first tick after its press, as
// its Down line comes once a press; nothing when the left button went down on the program's windows, which
// ends the tick.
std::optional<std::uint16_t> HighestKey(const PollTickContext& context) {
  const std::bitset<256> skip = SkipList(context);
  std::uint16_t highest = 0;
  for (std::uint16_t vk = 0; vk < skip.size(); ++vk) {
    if (skip[vk] || !context.keys.IsDown(vk)) continue;
    if (vk == kLeftButton && ClickOnTheProgram(context)) return std::nullopt;
    if (HeldKeyOf(vk) ? context.keys.PressedSinceTick(vk) : !KeyLineText(vk).empty()) highest = vk;
  }
  return highest;
}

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

void RunRapidFireTick(const PollTickContext& context, const RapidFireSteps& rapidFire) {
  if (rapidFire.beforePoll && rapidFire.beforePoll()) return;
  const std::optional<std::uint16_t> highest = HighestKey(context);
  if (!highest) return;
  if (rapidFire.keyMode && rapidFire.keyCapture && rapidFire.keyCapture(*highest)) return;
  if (context.options.activeWindow) CheckActiveWindow(context);
}

}  // namespace tapwright
