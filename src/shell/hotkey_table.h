#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/hotkeys.h"
#include "settings/settings_file.h"

namespace tapwright {

// The program's global hotkeys, each registered from the settings as they stand at the moment of
// registration. A key combination another program holds is simply not registered.
class HotkeyTable {
 public:
  HotkeyTable(Hotkeys& hotkeys, const SettingsFile& settings);

  void RegisterPlayAbort();
  void RegisterShowHide();
  void RegisterRecord();
  void RegisterPauseResume();
  // The per-macro hotkeys from the list in the settings: the file list is built anew.
  void RegisterMacroHotkeys();
  // The four program hotkeys, then every per-macro hotkey of the file list.
  void UnregisterAll();

  // The macro file of a per-macro hotkey id; nullptr for any other id.
  const std::string* MacroFileOf(int id) const;

 private:
  void Register(int id, std::string_view modifiersKey, std::int32_t defaultModifiers, std::string_view keyKey,
                std::int32_t defaultKey);

  Hotkeys& hotkeys_;
  const SettingsFile& settings_;
  std::vector<std::string> macroFiles_;
};

}  // namespace tapwright
