#pragma once
#include "settings/settings_file.h"
#include "shell/main_commands.h"

namespace tapwright {

// The check marks of the Option menu, which the program keeps while it runs and writes at exit.
struct OptionFlags {
  bool mouse = false;
  bool move = false;
  bool mouCl = false;
  bool recAct = false;
  bool time = false;
  bool top = false;
  bool tray = false;
  bool treeIcon = false;

  // Whether the item is one of the check items above.
  static bool IsCheckItem(OptionItem item);
  // False for an item that is no check item.
  bool Get(OptionItem item) const;
  // Nothing for an item that is no check item.
  void Set(OptionItem item, bool checked);
};

OptionFlags ReadOptionFlags(const SettingsFile& settings);
// Adds the flags to the batch as the exit writes them: Mouse, MouCl, Move, RecAct, Time, Top, Tray, TreeIcon.
void AddOptionFlags(SettingsBatch& batch, const OptionFlags& flags);

}  // namespace tapwright
