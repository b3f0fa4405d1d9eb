#include "player/foreground_tracker.h"

namespace tapwright {

void TrackForegroundWindow(WindowSystem& windows, PlayerState& player) {
  const WindowHandle foreground = windows.Foreground();
  if (foreground == 0 || foreground == player.MainWindow) return;
  // The program's own dialogs and message boxes are gone by the time a playback would bring them back, and a
  // script must never type into the program itself.
  const std::uint32_t ownProcess = windows.OwnerOf(player.MainWindow).process;
  if (ownProcess != 0 && windows.OwnerOf(foreground).process == ownProcess) return;
  player.LastForeignWindow = foreground;
}

}  // namespace tapwright
