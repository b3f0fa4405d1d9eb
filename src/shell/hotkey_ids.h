#pragma once

namespace tapwright {

// Ids of the main window's global hotkeys; per-macro hotkey k has kMacroHotkeyBase + k.
inline constexpr int kHotkeyShowHide = 256;
inline constexpr int kHotkeyRecord = 257;
inline constexpr int kHotkeyPlayAbort = 258;
inline constexpr int kHotkeyPauseResume = 259;
inline constexpr int kMacroHotkeyBase = 512;

}  // namespace tapwright
