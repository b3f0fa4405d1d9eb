/*
 * Chooses the point a recorded line carries, asking for the foreground window at each client
 * conversion, so successive points follow a change of window.
 */
#include "recorder/recorded_point.h"

#include <optional>

#include "platform/window_helpers.h"

namespace tapwright {

LinePoint RecordedPoint(WindowSystem& windows, ScreenPoint screen, bool client) {
  if (!client) return {screen, false};
  const WindowHandle foreground = windows.Foreground();
  const std::optional<ScreenPoint> inClient =
      foreground == 0 ? std::nullopt : ScreenToClient(windows, foreground, screen);
  return {inClient.value_or(screen), true};
}

}  // namespace tapwright
