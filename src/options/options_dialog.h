#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "options/hotkey_uses.h"
#include "options/options_dialog_view.h"
#include "options/options_target.h"
#include "platform/platform.h"
#include "settings/settings_file.h"

namespace tapwright {

// The logic of the options dialog "Tapwright オプション": it loads every control from the settings file when
// the window has loaded, edits the two lists, switches the file association, and on Apply writes the
// settings as one batch and changes the main window at once. It registers nothing: the main window takes its
// hotkeys and the schedule again after the dialog has closed.
class OptionsDialog {
 public:
  OptionsDialog(Platform& platform, SettingsFile& settings, std::string programFolder, OptionsTarget& target);

  // The window has made its controls; nothing else may be called before.
  void Load(OptionsDialogView& view);

  void OnEditorShownClicked();
  void OnBrowse(FileBox box);
  // Files dropped on a file box: the first one's path.
  void OnFileDrop(FileBox box, const std::vector<std::string>& files);

  void OnAddMacroHotkey();
  void OnChangeMacroHotkey();
  void OnDeleteMacroHotkey();
  void OnMacroHotkeyRowClick(std::int32_t row);

  void OnAddSchedule();
  void OnChangeSchedule();
  void OnDeleteSchedule();
  void OnResetTime();
  void OnScheduleRowClick(std::int32_t row);
  // A mouse button released over the schedule list, on this row or on none.
  void OnScheduleMouseUp(std::optional<std::int32_t> row, bool rightButton);
  void OnScheduleMenuStop();

  void OnAssociate();
  void OnRemoveAssociation();

  void OnOk();
  void OnApply();
  // Also every other way of closing the window.
  void OnCancel();

 private:
  void LoadGeneralPage();
  void LoadMacroHotkeyRows();
  void LoadScheduleRows();
  void ApplyEditorShownRule();
  // Writes every setting as one batch and changes the main window; false when two hotkeys clash or the
  // settings could not all be written, which the user has then been told.
  bool Apply();
  void ApplyEditorShown(SettingsBatch& batch);
  // The four global hotkeys as their boxes hold them now.
  std::vector<HotkeyUse> GlobalHotkeyUses();
  // True when two of the hotkeys to be applied have the same combination, which the user has then been told.
  bool RefuseClashingHotkeys();
  // The row the inputs of the per-macro page describe; nothing when an input is empty or the row is refused,
  // which the user has then been told.
  std::optional<MacroHotkeyRow> MacroHotkeyRowFromInputs(std::optional<std::int32_t> replacing);
  // The row the inputs of the schedule page describe, with this kind; nothing when it cannot be stored,
  // which the user has then been told.
  std::optional<ScheduleRow> ScheduleRowFromInputs(std::string kind);
  void SetPickerToMidnight();

  Platform& platform_;
  SettingsFile& settings_;
  std::string programFolder_;
  OptionsTarget& target_;
  OptionsDialogView* view_ = nullptr;
};

}  // namespace tapwright
