#include "script/control_path.h"

#include "platform/window_helpers.h"
#include "script/script_error.h"
#include "script/script_number.h"
#include "script/window_handle_text.h"
#include "text/split_text.h"

namespace tapwright {

WindowHandle FindWindowBySpec(WindowSystem& windows, std::string_view spec) {
  if (const std::size_t plus = spec.find('+'); plus != std::string_view::npos) {
    const WindowHandle found = windows.FindTopLevel(spec.substr(0, plus), spec.substr(plus + 1));
    if (found != 0) return found;
  }
  return windows.FindTopLevel(spec, std::nullopt);
}

WindowHandle FollowChildSteps(WindowSystem& windows, WindowHandle window,
                              std::span<const std::string_view> steps) {
  for (const std::string_view step : steps) {
    if (window == 0) return 0;
    const std::size_t star = step.find('*');
    if (star == std::string_view::npos) {
      window = windows.FindChild(window, 0, step);
      continue;
    }
    const std::string_view className = step.substr(0, star);
    std::int32_t ordinal = 0;
    try {
      ordinal = ScriptNumberToInt32(step.substr(star + 1));
    } catch (const ScriptError&) {
      return 0;  // a count that is not a number names no control
    }
    WindowHandle match = 0;
    for (std::int32_t i = 0; i < ordinal; ++i) {
      match = windows.FindChild(window, match, className);
      if (match == 0) return 0;
    }
    window = match;
  }
  return window;
}

WindowHandle ResolveControlPath(WindowSystem& windows, std::span<const std::string_view> path) {
  if (path.empty()) return 0;
  if (path.size() == 1 && IsScriptNumber(path[0])) {
    const std::optional<WindowHandle> handle = ParseWindowHandle(path[0]);
    return handle && windows.Exists(*handle) ? *handle : 0;
  }
  return FollowChildSteps(windows, FindWindowBySpec(windows, path[0]), path.subspan(1));
}

std::string GetControlPath(WindowSystem& windows, WindowHandle window) {
  constexpr std::string_view kDialogClass = "#32770";
  // Guards the walk up against a tree that changes under it.
  constexpr int kMaxDepth = 4096;
  // The path goes on one script line: of a name with a line break only its first line goes in.
  std::string path(FirstLine(GetWindowClass(windows, window)));
  WindowHandle ancestor = windows.ParentOf(window);
  for (int depth = 0; ancestor != 0 && depth < kMaxDepth; ++depth, ancestor = windows.ParentOf(ancestor)) {
    const std::string className = GetWindowClass(windows, ancestor);
    if (className == kDialogClass) {
      return std::string(kDialogClass) + "+" + std::string(FirstLine(GetControlText(windows, ancestor))) +
             "," + path;
    }
    path = std::string(FirstLine(className)) + "," + path;
  }
  return path;
}

}  // namespace tapwright
