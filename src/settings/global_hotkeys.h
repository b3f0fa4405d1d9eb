#pragma once
#include <array>
#include <cstdint>

#include "settings/setting_keys.h"

namespace tapwright {

// The program's global hotkeys, in the order the options dialog shows them.
enum class GlobalHotkey : std::int32_t { kShowHide = 0, kRecord = 1, kPlayAbort = 2, kPauseResume = 3 };

// A global hotkey with the settings of its key code and its modifier mask.
struct GlobalHotkeySettings {
  GlobalHotkey hotkey;
  setting::IntSetting key;
  setting::IntSetting modifiers;
};

// In the order of GlobalHotkey.
inline constexpr std::array<GlobalHotkeySettings, 4> kGlobalHotkeys = {{
    {GlobalHotkey::kShowHide, setting::kHotkeyV, setting::kHotkeyVMod},
    {GlobalHotkey::kRecord, setting::kHotkeyRec, setting::kHotkeyRecMod},
    {GlobalHotkey::kPlayAbort, setting::kHotkeyPlay, setting::kHotkeyPlayMod},
    {GlobalHotkey::kPauseResume, setting::kHotkeyStop, setting::kHotkeyStopMod},
}};

constexpr const GlobalHotkeySettings& SettingsOf(GlobalHotkey hotkey) {
  return kGlobalHotkeys[static_cast<std::size_t>(hotkey)];
}

}  // namespace tapwright
