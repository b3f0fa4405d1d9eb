#pragma once
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "options/hotkey_capture.h"
#include "options/options_dialog_view.h"

namespace tapwright::testing {

// The options dialog's window as its logic sees it: every control's state, with real hotkey entry boxes
// (boxes 8 and 9 in single-key mode) that render what is written to them. A list keeps its selection by
// index and loses it when the selected row goes. It does not model focus, tabs, the boxes' key presses
// other than those a test sends with PressHotkey, or what a drop-down list does with a text it does not
// hold.
class FakeOptionsView final : public OptionsDialogView {
 public:
  FakeOptionsView();

  WindowHandle DialogWindow() override { return dialogWindow; }

  void SetFontSizeChoices(const std::vector<std::string>& sizes) override { fontSizeChoices = sizes; }
  std::string FontSizeText() override { return fontSizeText; }
  void SetFontSizeText(std::string_view text) override { fontSizeText = text; }
  std::optional<std::int32_t> SelectedEndNotifier() override { return endNotifier; }
  void SelectEndNotifier(std::int32_t index) override { endNotifier = Option(index, 4); }
  bool EditorShownChecked() override { return editorShown; }
  void SetEditorShownChecked(bool checked) override { editorShown = checked; }
  std::optional<std::int32_t> SelectedEditorLayout() override { return editorLayout; }
  void SelectEditorLayout(std::int32_t index) override { editorLayout = Option(index, 3); }
  void SetEditorLayoutEnabled(bool enabled) override { editorLayoutEnabled = enabled; }
  std::string WindowWaitText() override { return windowWaitText; }
  void SetWindowWaitText(std::string_view text) override { windowWaitText = text; }
  bool CheckBeforePlayChecked() override { return checkBeforePlay; }
  void SetCheckBeforePlayChecked(bool checked) override { checkBeforePlay = checked; }

  HotkeyBoxValue Hotkey(HotkeyBox box) override;
  void SetHotkey(HotkeyBox box, std::int32_t modifiers, std::int32_t keyCode) override;
  void SetHotkeyText(HotkeyBox box, std::string_view text) override { Entry(box).SetText(text); }

  std::string FileBoxText(FileBox box) override { return fileBoxes[box]; }
  void SetFileBoxText(FileBox box, std::string_view text) override { fileBoxes[box] = text; }

  bool AssociationButtonEnabled(AssociationButton button) override { return buttonEnabled[button]; }
  void SetAssociationButtonEnabled(AssociationButton button, bool enabled) override {
    buttonEnabled[button] = enabled;
  }

  std::vector<MacroHotkeyRow> MacroHotkeyRows() override { return macroRows; }
  void AddMacroHotkeyRow(const MacroHotkeyRow& row) override { macroRows.push_back(row); }
  void SetMacroHotkeyRow(std::int32_t index, const MacroHotkeyRow& row) override;
  void RemoveMacroHotkeyRow(std::int32_t index) override;
  std::optional<std::int32_t> SelectedMacroHotkeyRow() override { return selectedMacroRow; }

  std::optional<std::int32_t> SelectedScheduleKind() override { return scheduleKind; }
  void SelectScheduleKind(std::int32_t index) override { scheduleKind = Option(index, 4); }
  // As the picker shows a time on the Japanese system: H:mm:ss.
  std::string PickerText() override;
  void SetPickerTime(std::int32_t hour, std::int32_t minute, std::int32_t second) override;
  void FocusPicker() override { ++pickerFocused; }
  std::vector<ScheduleRow> ScheduleRows() override { return scheduleRows; }
  void AddScheduleRow(const ScheduleRow& row) override { scheduleRows.push_back(row); }
  void SetScheduleRow(std::int32_t index, const ScheduleRow& row) override;
  void RemoveScheduleRow(std::int32_t index) override;
  std::optional<std::int32_t> SelectedScheduleRow() override { return selectedScheduleRow; }
  void SelectScheduleRow(std::int32_t index) override { selectedScheduleRow = index; }
  void PopUpScheduleMenu() override { ++scheduleMenus; }

  void ShowMessage(std::string_view text) override { messages.emplace_back(text); }
  void Close() override { ++closed; }

  // A key-down in a hotkey box, as the user presses it (shift: kShiftState* bits).
  void PressHotkey(HotkeyBox box, std::int32_t keyCode, std::int32_t shift) {
    Entry(box).CaptureKey(keyCode, shift);
  }

  WindowHandle dialogWindow = 77;
  std::vector<std::string> fontSizeChoices;
  std::string fontSizeText;
  std::string windowWaitText;
  bool checkBeforePlay = false;
  std::optional<std::int32_t> endNotifier;
  bool editorShown = false;
  // What the window has selected before the logic loads it.
  std::optional<std::int32_t> editorLayout = 0;
  bool editorLayoutEnabled = true;
  std::map<FileBox, std::string> fileBoxes;
  std::map<AssociationButton, bool> buttonEnabled;
  std::vector<MacroHotkeyRow> macroRows;
  std::optional<std::int32_t> selectedMacroRow;
  std::optional<std::int32_t> scheduleKind = 0;
  // Where the picker stands; nothing until it is first set.
  std::optional<std::array<std::int32_t, 3>> pickerTime;
  int pickerFocused = 0;
  std::vector<ScheduleRow> scheduleRows;
  std::optional<std::int32_t> selectedScheduleRow;
  int scheduleMenus = 0;
  std::vector<std::string> messages;
  int closed = 0;

 private:
  static std::optional<std::int32_t> Option(std::int32_t index, std::int32_t count) {
    if (index < 0 || index >= count) return std::nullopt;
    return index;
  }
  HotkeyEntry& Entry(HotkeyBox box);

  std::map<HotkeyBox, HotkeyEntry> hotkeys_;
};

}  // namespace tapwright::testing
