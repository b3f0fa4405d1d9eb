#include "recorder/foreground_tracker.h"

namespace tapwright {

void TrackForegroundWindow(WindowSystem& windows, PlayerState& player) {
  const WindowHandle foreground = windows.Foreground();
  if (foreground != 0 && foreground != player.MainWindow) player.LastForeignWindow = foreground;
}

}  // namespace tapwright
