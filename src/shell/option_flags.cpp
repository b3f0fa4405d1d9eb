/*
 * Maps each check item of the Option menu to its bool in OptionFlags and carries those bools
 * between the settings and a batch. One switch does the mapping, and the three member functions go
 * through it, so they agree on which items have a flag. Reading and batching name the fields
 * directly, so a new flag needs a line in both as well as a case.
 */
#include "shell/option_flags.h"

#include "settings/setting_keys.h"

namespace tapwright {

namespace {

// A template so that a const OptionFlags yields const bool* and a mutable one bool*.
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
  // The cast matches the cases' pointer type; a bare nullptr would break the deduction of auto*.
  return static_cast<decltype(&flags.mouse)>(nullptr);
}

}  // namespace

bool OptionFlags::IsCheckItem(OptionItem item) {
  // Only the pointer counts here, not the flag's value.
  const OptionFlags none;
  return FlagOf(none, item) != nullptr;
}

bool OptionFlags::Get(OptionItem item) const {
  const bool* flag = FlagOf(*this, item);
  // Tests for null first: kDialog gives false without a dereference.
  return flag != nullptr && *flag;
}

void OptionFlags::Set(OptionItem item, bool checked) {
  if (bool* flag = FlagOf(*this, item)) *flag = checked;
}

// Assigns all eight fields, so no default survives.
OptionFlags ReadOptionFlags(const SettingsFile& settings) {
  OptionFlags flags;
  flags.mouse = settings.Read(setting::kMouse);
  flags.move = settings.Read(setting::kMove);
  flags.mouCl = settings.Read(setting::kMouCl);
  flags.recAct = settings.Read(setting::kRecAct);
  flags.top = settings.Read(setting::kTop);
  flags.treeIcon = settings.Read(setting::kTreeIcon);
  flags.tray = settings.Read(setting::kTray);
  flags.time = settings.Read(setting::kTime);
  return flags;
}

void AddOptionFlags(SettingsBatch& batch, const OptionFlags& flags) {
  batch.Set(setting::kMouse, flags.mouse);
  batch.Set(setting::kMouCl, flags.mouCl);
  batch.Set(setting::kMove, flags.move);
  batch.Set(setting::kRecAct, flags.recAct);
  batch.Set(setting::kTime, flags.time);
  batch.Set(setting::kTop, flags.top);
  batch.Set(setting::kTray, flags.tray);
  batch.Set(setting::kTreeIcon, flags.treeIcon);
}

}  // namespace tapwright
