#include "player/window_commands.h"

#include <vector>

#include "platform/window_helpers.h"
#include "player/waits.h"
#include "script/control_path.h"
#include "script/script_error.h"
#include "script/script_number.h"
#include "script/window_handle_text.h"
#include "text/split_text.h"

namespace tapwright {
namespace {

// How many 1 ms looks a restored window gets to leave the minimised state.
constexpr int kRestoreLooks = 501;

}  // namespace

WindowCommands::WindowCommands(Platform& platform, const PlayerState& player, BlockState& blocks)
    : platform_(platform), windows_(platform.windows), player_(player), blocks_(blocks) {}

WindowHandle WindowCommands::NamedWindow(std::string_view name) {
  if (IsScriptNumber(name)) return ParseWindowHandle(name).value_or(0);
  const WindowHandle byTitle = windows_.FindTopLevel(std::nullopt, name);
  return byTitle != 0 ? byTitle : windows_.FindTopLevel(name, std::nullopt);
}

WindowHandle WindowCommands::WindowNamedBy(std::string_view spec) {
  // An empty title would name whichever untitled window comes first.
  if (spec.empty()) return 0;
  // A title may hold commas of its own (the recorder writes every title as it is): it is all after the first.
  const std::size_t comma = spec.find(',');
  const WindowHandle window = comma != std::string_view::npos
                                  ? windows_.FindTopLevel(spec.substr(0, comma), spec.substr(comma + 1))
                                  : NamedWindow(spec);
  return window != 0 && windows_.Exists(window) ? window : 0;
}

void WindowCommands::ActivateWindow(std::string_view spec) {
  if (const WindowHandle window = WindowNamedBy(spec); window != 0) ActivateFoundWindow(window);
}

void WindowCommands::ActivateFoundWindow(WindowHandle window) {
  windows_.Restore(window);
  ForceForeground(windows_, window);
  platform_.events.ProcessPendingEvents();
  platform_.clock.SleepMilliseconds(1);
  if (const std::uint32_t process = windows_.OwnerOf(window).process; process != 0) {
    WaitProcessIdle(platform_, player_, process, kProgramIdleBoundMs);
  }
  for (int i = 0; i < kRestoreLooks && windows_.IsMinimised(window); ++i) {
    platform_.events.ProcessPendingEvents();
    platform_.clock.SleepMilliseconds(1);
  }
}

void WindowCommands::MoveWindowCommand(std::string_view values) {
  const std::vector<std::string_view> parts = SplitText(values, ",");
  const WindowHandle foreground = windows_.Foreground();
  WindowHandle target = foreground;
  if (parts.size() == 5) target = NamedWindow(parts[0]);
  if (target == 0) return;
  // The defaults come from the foreground window, also for a named target; from the target itself only when
  // nothing is in the foreground.
  std::optional<WindowRect> rect = windows_.RectOf(foreground);
  if (!rect) rect = windows_.RectOf(target);
  if (!rect) return;
  const std::size_t count = parts.size();
  // The i-th value from the end, when there is one and it is a number.
  auto fromEnd = [&](std::size_t i, std::int32_t fallback) {
    if (i >= count || !IsScriptNumber(parts[count - 1 - i])) return fallback;
    return ScriptNumberToInt32(parts[count - 1 - i]);
  };
  try {
    const std::int32_t height = fromEnd(0, rect->bottom - rect->top);
    const std::int32_t width = fromEnd(1, rect->right - rect->left);
    const std::int32_t top = fromEnd(2, rect->top);
    const std::int32_t left = fromEnd(3, rect->left);
    windows_.Move(target, left, top, width, height);
  } catch (const ScriptError&) {
    // A value beyond 32 bits moves nothing.
  }
}

void WindowCommands::ClickButton(std::string_view handle) {
  const std::optional<WindowHandle> window = ParseWindowHandle(handle);
  if (window && windows_.Exists(*window)) windows_.PressButton(*window);
}

void WindowCommands::SetTextByHandle(std::string_view argument) {
  const std::size_t comma = argument.find(',');
  if (comma == std::string_view::npos) return;
  const std::optional<WindowHandle> window = ParseWindowHandle(argument.substr(0, comma));
  if (window && windows_.Exists(*window)) windows_.SetTextOf(*window, argument.substr(comma + 1));
}

std::string WindowCommands::ControlTextCommand(ControlTextMode mode, std::string_view argument) {
  const std::vector<std::string_view> parts = SplitText(argument, ",");
  if (parts.size() < 2) return {};
  const WindowHandle control = ResolveControlPath(windows_, std::span(parts).subspan(1));
  if (control == 0) return {};
  const std::string_view text = parts[0];
  switch (mode) {
    case ControlTextMode::kSet: windows_.SetTextOf(control, text); return {};
    case ControlTextMode::kAppend:
      windows_.SetTextOf(control, GetControlText(windows_, control).append(text));
      return {};
    case ControlTextMode::kGet: return GetControlText(windows_, control);
  }
  return {};
}

std::optional<ScreenPoint> ParseTextPoint(std::string_view argument) {
  if (argument.size() < 2 || argument.front() != '(' || argument.back() != ')') return std::nullopt;
  const std::string_view inner = argument.substr(1, argument.size() - 2);
  const std::size_t comma = inner.find(',');
  // Coordinates that are not numbers are the one run-time error of these commands.
  if (comma == std::string_view::npos) {
    throw ScriptError("座標の書き方が正しくありません: 「" + std::string(argument) + "」");
  }
  return ScreenPoint{ScriptNumberToInt32(inner.substr(0, comma)),
                     ScriptNumberToInt32(inner.substr(comma + 1))};
}

void WindowCommands::GetText(std::string_view argument) {
  if (const std::optional<ScreenPoint> point = ParseTextPoint(argument)) {
    blocks_.SwitchValue = GetControlText(windows_, WindowAtPoint(windows_, *point));
  } else if (IsScriptNumber(argument)) {
    const WindowHandle window = ParseWindowHandle(argument).value_or(0);
    blocks_.SwitchValue = window != 0 && windows_.Exists(window) ? GetControlText(windows_, window) : "";
  } else {
    std::string path(",");  // an empty text part, then the path
    path.append(argument);
    blocks_.SwitchValue = ControlTextCommand(ControlTextMode::kGet, path);
  }
}

}  // namespace tapwright
