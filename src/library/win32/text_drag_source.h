#pragma once
#include <windows.h>

#include <string_view>

namespace tapwright {

// Lets the user drag this text (UTF-8) with the left button held, as Unicode and as ANSI text, until the
// button goes up over a drop target or Escape cancels. Returns once the drag is over: DROPEFFECT_COPY when
// a target took it, DROPEFFECT_NONE otherwise. Needs OLE on the calling thread.
DWORD DragText(std::string_view text);

}  // namespace tapwright
