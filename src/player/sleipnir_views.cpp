#include "player/sleipnir_views.h"

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace tapwright {
namespace {

// The buffer the program has always read titles into.
constexpr std::size_t kTitleBufferUnits = 128;

// nullopt: the first child of any class.
using ViewStep = std::optional<std::string_view>;

constexpr std::array<ViewStep, 6> kSleipnir1Steps{
    "MDIClient",       std::nullopt,           "AfxFrameOrView42",
    "Shell Embedding", "Shell DocObject View", "Internet Explorer_Server"};
// Unlike the Sleipnir 1 path, this one has a second any-class level, between the frame and "Shell
// Embedding".
constexpr std::array<ViewStep, 7> kSleipnir2Steps{
    "MDIClient",       std::nullopt,           "IEBrowserFrame",          std::nullopt,
    "Shell Embedding", "Shell DocObject View", "Internet Explorer_Server"};

WindowHandle FindMainWindow(WindowSystem& windows, SleipnirKind kind) {
  for (const WindowHandle window : windows.TopLevelWindows()) {
    if (SleipnirEnumProc(windows, window, kind)) return window;
  }
  return 0;
}

// The check before each step carries a missing main window or child through as 0, so FindChild is
// never called with 0 as the parent.
WindowHandle Descend(WindowSystem& windows, WindowHandle window, std::span<const ViewStep> steps) {
  for (const ViewStep& step : steps) {
    if (window == 0) return 0;
    window = windows.FindChild(window, 0, step);
  }
  return window;
}

}  // namespace

bool SleipnirEnumProc(WindowSystem& windows, WindowHandle window, SleipnirKind kind) {
  if (!windows.IsVisible(window) || windows.OwnerWindow(window) != 0) return false;
  const std::string title = windows.TextOf(window, kTitleBufferUnits);
  if (title.empty()) return false;
  const std::string className = windows.ClassOf(window);
  if (className.starts_with("Progman")) return false;
  if (!title.starts_with("Sleipnir")) return false;
  // Sleipnir 1 is matched by prefix, so "Afx:400000" passes; Sleipnir 2 needs the exact class
  // name.
  if (kind == SleipnirKind::kSleipnir1) return className.starts_with("Afx");
  return className == "SleipnirMainWindow";
}

WindowHandle FindSleipnirView(WindowSystem& windows) {
  return Descend(windows, FindMainWindow(windows, SleipnirKind::kSleipnir1), kSleipnir1Steps);
}

WindowHandle FindSleipnir2View(WindowSystem& windows) {
  return Descend(windows, FindMainWindow(windows, SleipnirKind::kSleipnir2), kSleipnir2Steps);
}

}  // namespace tapwright
