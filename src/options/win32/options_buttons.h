#pragma once
#include <string_view>

#include "options/options_dialog.h"
#include "options/options_dialog_view.h"

namespace tapwright {

// The command buttons of the options dialog; the values are their indices, which the control ids are made
// of.
enum class OptionsButton : int {
  kOk = 0,
  kApply = 1,
  kCancel = 2,
  kBrowseStartMacro = 3,
  kAddMacroHotkey = 4,
  kChangeMacroHotkey = 5,
  kDeleteMacroHotkey = 6,
  kBrowseMacroHotkeyFile = 7,
  kAssociate = static_cast<int>(AssociationButton::kAssociate),
  kRemoveAssociation = static_cast<int>(AssociationButton::kRemove),
  kAddSchedule = 10,
  kChangeSchedule = 11,
  kDeleteSchedule = 12,
  kBrowseScheduleFile = 13,
  kResetTime = 14,
};
inline constexpr int kOptionsButtonCount = 15;

// The parent of a button that stands on the dialog itself, under the pages.
inline constexpr int kOnDialog = -1;

// A button: its parent (kOnDialog or a page's index), what it shows, where it stands in its parent at 96
// dpi, and what a click tells the logic.
struct OptionsButtonDesign {
  OptionsButton button;
  int page;
  std::string_view caption;
  std::string_view tooltip;
  int x;
  int y;
  int width;
  int height;
  void (*press)(OptionsDialog& dialog);
};

const OptionsButtonDesign& DesignOf(OptionsButton button);

}  // namespace tapwright
