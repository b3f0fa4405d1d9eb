#include "recorder/poll_tick.h"

#include <array>
#include <bitset>
#include <optional>
#include <string>
#include <string_view>

#include "platform/window_helpers.h"
#include "recorder/key_line_text.h"
#include "recorder/recorded_point.h"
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

using HeldMarks = std::array<bool, kHeldKeyCount>;

struct PolledLine {
  std::string line;
  // The key the line is of; 0 for a release or no line.
  std::uint16_t key = 0;
};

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

LinePoint PointOf(const PollTickContext& context, HeldKey key) {
  if (!IsMouseButton(key)) return {};
  const ScreenPoint cursor = context.input.CursorPosition().value_or(ScreenPoint{});
  return RecordedPoint(context.windows, cursor, context.options.clientCoordinates);
}

// The click on the Record button that stops the recording, or any other on the program's own windows (its
// menus, its dialogs): the main window is active then, or, where a click does not activate a window (Wine
// without a window manager), the press lies on a window of the program's own.
bool ClickOnTheProgram(const PollTickContext& context) {
  if (context.mainWindow == 0) return false;
  if (context.windows.ActiveWindow() == context.mainWindow) return true;
  const std::optional<ScreenPoint> press = context.keys.LeftPressPoint();
  const std::optional<ScreenPoint> at = press ? press : context.input.CursorPosition();
  const WindowHandle under = at ? context.windows.AtPoint(*at) : 0;
  if (under == 0) return false;
  const std::uint32_t ownProcess = context.windows.OwnerOf(context.mainWindow).process;
  return ownProcess != 0 && context.windows.OwnerOf(under).process == ownProcess;
}

// The line of the highest key down that gives one; nothing when the left button went down on the main
// window (the click that stops the recording), which ends the tick.
std::optional<PolledLine> PollKeys(const PollTickContext& context, HeldMarks& pressedNow) {
  const std::bitset<256> skip = SkipList(context);
  PolledLine polled;
  for (std::uint16_t vk = 0; vk < skip.size(); ++vk) {
    if (skip[vk] || !context.keys.IsDown(vk)) continue;
    if (vk == kLeftButton && ClickOnTheProgram(context)) return std::nullopt;
    std::string text;
    if (const std::optional<HeldKey> held = HeldKeyOf(vk)) {
      const auto index = static_cast<std::size_t>(*held);
      pressedNow[index] = true;
      // Its Down line once per press, even when a higher key's line replaces it in this tick.
      if (context.state.keyHeld[index]) continue;
      context.state.keyHeld[index] = true;
      text = HeldKeyLine(*held, true, PointOf(context, *held));
    } else {
      text = KeyLineText(vk);
    }
    if (!text.empty()) polled = {std::move(text), vk};
  }
  return polled;
}

// One release per tick, so each Up line is a line of its own.
void TakeRelease(const PollTickContext& context, const HeldMarks& pressedNow, PolledLine& polled) {
  for (std::size_t i = 0; i < pressedNow.size(); ++i) {
    if (pressedNow[i] || !context.state.keyHeld[i]) continue;
    const auto key = static_cast<HeldKey>(i);
    polled.line = HeldKeyLine(key, false, PointOf(context, key));
    context.state.keyHeld[i] = false;
    return;
  }
}

// A key held over several ticks gives one line; the same line again needs a tick between without it, or a
// new press of the key (a key typed twice within one tick's gap).
void WriteLine(const PollTickContext& context, const PolledLine& polled) {
  RecorderState& state = context.state;
  if (polled.line != state.lastRecordedLine || (polled.key != 0 && context.keys.FreshlyPressed(polled.key))) {
    state.lastLineWritten = false;
  }
  if (polled.line.empty() || state.lastLineWritten) return;
  if (context.options.time) {
    context.lines.AddWait(state.lastLineTime, context.clock.CounterNow(), context.clock.CounterFrequency());
  }
  context.lines.Add(polled.line);
  state.lastLineWritten = true;
  state.lastRecordedLine = polled.line;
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

void RunPollTick(const PollTickContext& context, const RapidFireSteps& rapidFire) {
  if (rapidFire.beforePoll && rapidFire.beforePoll()) return;
  HeldMarks pressedNow{};
  std::optional<PolledLine> polled = PollKeys(context, pressedNow);
  if (!polled) return;
  if (polled->line.empty()) TakeRelease(context, pressedNow, *polled);
  if (rapidFire.keyMode) {
    if (rapidFire.keyCapture && rapidFire.keyCapture(polled->key)) return;
  } else if (!rapidFire.modeOn) {
    WriteLine(context, *polled);
  }
  if (context.options.activeWindow) CheckActiveWindow(context);
}

}  // namespace tapwright
