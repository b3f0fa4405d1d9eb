#include "shell/hotkey_table.h"

#include "settings/hotkey_list.h"
#include "settings/setting_keys.h"
#include "shell/main_commands.h"

namespace tapwright {

HotkeyTable::HotkeyTable(Hotkeys& hotkeys, const SettingsFile& settings)
    : hotkeys_(hotkeys), settings_(settings) {}

void HotkeyTable::Register(int id, std::string_view modifiersKey, std::int32_t defaultModifiers,
                           std::string_view keyKey, std::int32_t defaultKey) {
  const std::int32_t modifiers = settings_.ReadInt(modifiersKey, defaultModifiers);
  const std::int32_t key = settings_.ReadInt(keyKey, defaultKey);
  hotkeys_.Register(id, static_cast<std::uint32_t>(modifiers), static_cast<std::uint32_t>(key));
}

void HotkeyTable::RegisterPlayAbort() {
  Register(kHotkeyPlayAbort, setting::kHotkeyPlayMod, setting::kDefaultHotkeyPlayMod, setting::kHotkeyPlay,
           setting::kDefaultHotkeyPlay);
}

void HotkeyTable::RegisterShowHide() {
  Register(kHotkeyShowHide, setting::kHotkeyVMod, setting::kDefaultHotkeyVMod, setting::kHotkeyV,
           setting::kDefaultHotkeyV);
}

void HotkeyTable::RegisterRecord() {
  Register(kHotkeyRecord, setting::kHotkeyRecMod, setting::kDefaultHotkeyRecMod, setting::kHotkeyRec,
           setting::kDefaultHotkeyRec);
}

void HotkeyTable::RegisterPauseResume() {
  Register(kHotkeyPauseResume, setting::kHotkeyStopMod, setting::kDefaultHotkeyStopMod, setting::kHotkeyStop,
           setting::kDefaultHotkeyStop);
}

void HotkeyTable::RegisterMacroHotkeys() {
  macroFiles_.clear();
  for (const MacroHotkey& hotkey : DecodeHotkeyList(settings_.ReadIniString(setting::kHotkey))) {
    const int id = kMacroHotkeyBase + static_cast<int>(macroFiles_.size());
    macroFiles_.push_back(hotkey.path);
    hotkeys_.Register(id, static_cast<std::uint32_t>(hotkey.modifiers),
                      static_cast<std::uint32_t>(hotkey.key));
  }
}

void HotkeyTable::UnregisterAll() {
  for (int id : {kHotkeyShowHide, kHotkeyRecord, kHotkeyPlayAbort, kHotkeyPauseResume})
    hotkeys_.Unregister(id);
  for (std::size_t k = 0; k < macroFiles_.size(); ++k)
    hotkeys_.Unregister(kMacroHotkeyBase + static_cast<int>(k));
}

const std::string* HotkeyTable::MacroFileOf(int id) const {
  if (id < kMacroHotkeyBase) return nullptr;
  const auto index = static_cast<std::size_t>(id - kMacroHotkeyBase);
  return index < macroFiles_.size() ? &macroFiles_[index] : nullptr;
}

}  // namespace tapwright
