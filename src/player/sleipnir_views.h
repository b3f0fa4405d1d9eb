#pragma once
#include "platform/window_system.h"

// The page view inside the Sleipnir web browser: its front tab is an MDI child that embeds the Internet
// Explorer view.
namespace tapwright {

enum class SleipnirKind { kSleipnir1 = 0, kSleipnir2 = 1 };

// The test made for each top-level window: true when window is the main window of that Sleipnir, which ends
// the search.
bool SleipnirEnumProc(WindowSystem& windows, WindowHandle window, SleipnirKind kind);
// The view of the front tab, or 0.
WindowHandle FindSleipnirView(WindowSystem& windows);
WindowHandle FindSleipnir2View(WindowSystem& windows);

}  // namespace tapwright
