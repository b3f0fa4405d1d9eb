#pragma once
#include "platform/window_system.h"
#include "script/key_line_text.h"

namespace tapwright {

// A screen point as a recorded line gives it: unchanged, or in the client coordinates of the window in
// front. When that window cannot convert it (none in front, or it has just gone) the line keeps the screen
// point, so it still names a place.
LinePoint RecordedPoint(WindowSystem& windows, ScreenPoint screen, bool client);

}  // namespace tapwright
