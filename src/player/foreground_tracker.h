#pragma once
#include "platform/window_system.h"
#include "player/player_state.h"

namespace tapwright {

// One tick of the foreground tracker: remembers the foreground window as the one a playback brings back,
// unless it is a window of this program (the main window, its dialogs and message boxes) or there is none
// (the desktop between two windows).
void TrackForegroundWindow(WindowSystem& windows, PlayerState& player);

}  // namespace tapwright
