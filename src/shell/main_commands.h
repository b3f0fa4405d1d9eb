#pragma once
#include "settings/global_hotkeys.h"

namespace tapwright {

// The five main buttons, by their index in the button row.
enum class MainButton { kRecord = 0, kPlay = 1, kClear = 2, kSave = 3, kOpen = 4 };
inline constexpr int kMainButtonCount = 5;

// The items of the File menu above its separator, by index; the first five do what the buttons do.
enum class FileMenuItem { kRecord = 0, kPlay = 1, kClear = 2, kSaveAs = 3, kOpen = 4, kOverwriteSave = 5 };
inline constexpr int kFileMenuItemCount = 6;

// The items of the Option menu by index; 5 and 9 are separators.
enum class OptionItem {
  kMouse = 0,
  kMove = 1,
  kMouCl = 2,
  kRecAct = 3,
  kTime = 4,
  kTop = 6,
  kTray = 7,
  kTreeIcon = 8,
  kDialog = 10,
};
inline constexpr int kOptionItemCount = 11;

// The items of the Help menu by index; 4 is a separator.
enum class HelpItem { kReadMe = 0, kCommandList = 1, kHomePage = 2, kVersion = 3, kUpdate = 5 };
inline constexpr int kHelpItemCount = 6;

// The items of the rapid-fire menu by index, which are also its modes.
enum class RapidFireMode { kKey = 0, kMouseToggle = 1, kMouseHold = 2 };
inline constexpr int kRapidFireModeCount = 3;

// Ids of the program's global hotkeys, in the order of GlobalHotkey; per-macro hotkey k has
// kMacroHotkeyBase + k.
constexpr int HotkeyIdOf(GlobalHotkey hotkey) { return 256 + static_cast<int>(hotkey); }
inline constexpr int kHotkeyShowHide = HotkeyIdOf(GlobalHotkey::kShowHide);
inline constexpr int kHotkeyRecord = HotkeyIdOf(GlobalHotkey::kRecord);
inline constexpr int kHotkeyPlayAbort = HotkeyIdOf(GlobalHotkey::kPlayAbort);
inline constexpr int kHotkeyPauseResume = HotkeyIdOf(GlobalHotkey::kPauseResume);
inline constexpr int kMacroHotkeyBase = 512;

// Ids of the program's timers.
// The recorder's poll: the window check and the recorded lines' way to the editor.
inline constexpr int kPollTimer = 1;
inline constexpr int kForegroundTimer = 2;
// The rapid-fire repeater.
inline constexpr int kRapidFireTimer = 3;
inline constexpr int kScheduleTimer = 256;
// Tries again the hotkeys another program held when they were registered.
inline constexpr int kHotkeyRetryTimer = 16;
// Brings a playback key the keyboard hook took to its action, outside the hook.
inline constexpr int kPlaybackKeyTimer = 17;
// Brings the request of a rapid-fire mode's keys to its action, outside the hook.
inline constexpr int kRapidFireInputTimer = 19;
// Watches the input hooks' health while any feature is on the input chain.
inline constexpr int kInputHealthTimer = 18;
// Shows the message at a playback's end once the playback's caller is done.
inline constexpr int kEndMessageTimer = 24;
// Keeps the editor's text a few seconds after its last change.
inline constexpr int kKeepTextTimer = 40;
// Ends the quiet time after an edit and brings the editor's script check back from its worker.
inline constexpr int kLiveCheckTimer = 41;

}  // namespace tapwright
