/*
 * Maps menu items to option flags and carries the flags between the settings and memory. Get, Set
 * and IsCheckItem all go through FlagOf, so one switch decides which items have a flag. Reading
 * and writing name each flag separately, so a new flag needs a line in both as well as a case in
 * the switch.
 */
#include "shell/option_flags.h"

#include "settings/setting_keys.h"

namespace tapwright {

namespace {

// Flags may be const or not, so Get receives a pointer to const bool and Set a writable one from
// the same switch.
template <typename Flags>
auto* FlagOf(Flags& flags, OptionItem item) {
  switch (item) {
    case OptionItem::kMouse: return &flags.mouse;
    case OptionItem::kMove: return &flags.move;
    case OptionItem::kMouCl: return &flags.mouCl;
    case OptionItem::kRecAct: return &flags.recAct;
    case OptionItem::kTime: return &flags.time;
    case OptionItem::kTop: return &flags.top;
    case OptionItem::kTray: return &flags.tray;
    case OptionItem::kTreeIcon: return &flags.treeIcon;
    case OptionItem::kDialog: break;
  }
  // The cast gives the null the same pointer type as the cases above; a bare nullptr would break
  // the deduced return type.
  return static_cast<decltype(&flags.mouse)>(nullptr);
}

}  // namespace

bool OptionFlags::IsCheckItem(OptionItem item) {
  // Only the address matters here, so a default object serves and its values are never read.
  const OptionFlags none;
  return FlagOf(none, item) != nullptr;
}

bool OptionFlags::Get(OptionItem item) const {
  const bool* flag = FlagOf(*this, item);
  return flag != nullptr && *flag;
}

void OptionFlags::Set(OptionItem item, bool checked) {
  if (bool* flag = FlagOf(*this, item)) *flag = checked;
}

OptionFlags ReadOptionFlags(const SettingsFile& settings) {
  OptionFlags flags;
  flags.mouse = settings.ReadFlag(setting::kMouse);
  flags.move = settings.ReadFlag(setting::kMove);
  flags.mouCl = settings.ReadFlag(setting::kMouCl);
  flags.recAct = settings.ReadFlag(setting::kRecAct);
  flags.top = settings.ReadFlag(setting::kTop);
  flags.treeIcon = settings.ReadFlag(setting::kTreeIcon);
  flags.tray = settings.ReadFlag(setting::kTray);
  flags.time = settings.ReadFlag(setting::kTime);
  return flags;
}

void AddOptionFlags(SettingsBatch& batch, const OptionFlags& flags) {
  batch.SetFlag(setting::kMouse, flags.mouse);
  batch.SetFlag(setting::kMouCl, flags.mouCl);
  batch.SetFlag(setting::kMove, flags.move);
  batch.SetFlag(setting::kRecAct, flags.recAct);
  batch.SetFlag(setting::kTime, flags.time);
  batch.SetFlag(setting::kTop, flags.top);
  batch.SetFlag(setting::kTray, flags.tray);
  batch.SetFlag(setting::kTreeIcon, flags.treeIcon);
}

}  // namespace tapwright
