#include "shell/command_line_target.h"

#include <string>
#include <string_view>

#include "text/utf8_text.h"

namespace tapwright {
namespace {

std::string LowerFileName(std::string_view path) {
  const std::size_t slash = path.find_last_of("\\/");
  return ToLowerText(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

}  // namespace

WindowHandle CommandLineTarget(WindowSystem& windows, WindowHandle mainWindow, WindowHandle ownerWindow) {
  const WindowHandle foreground = windows.Foreground();
  const std::string ownProgram = LowerFileName(windows.ProgramPathOf(mainWindow));
  const auto ours = [&](WindowHandle window) {
    if (window == mainWindow || window == ownerWindow) return true;
    // A process that cannot be asked is taken for another program's.
    const std::string program = windows.ProgramPathOf(window);
    return !ownProgram.empty() && !program.empty() && LowerFileName(program) == ownProgram;
  };
  const auto typedInto = [&](WindowHandle window) {
    return windows.IsVisible(window) && !windows.IsToolWindow(window) && !windows.IsCloaked(window) &&
           !ours(window);
  };
  // A window the user keeps on top is still the one in front of them.
  if (foreground != 0 && typedInto(foreground)) return foreground;
  for (const WindowHandle window : windows.TopLevelWindows()) {
    if (!windows.IsTopmost(window) && typedInto(window)) return window;
  }
  return 0;
}

}  // namespace tapwright
