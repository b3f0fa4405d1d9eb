#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/window_handle.h"
#include "settings/global_hotkeys.h"

namespace tapwright {

// The hotkey entry boxes of the options dialog; the values are the boxes' indices. The first four are the
// global hotkeys' boxes, in their order.
enum class HotkeyBox : std::int32_t {
  kShowHide = static_cast<std::int32_t>(GlobalHotkey::kShowHide),
  kRecord = static_cast<std::int32_t>(GlobalHotkey::kRecord),
  kPlayAbort = static_cast<std::int32_t>(GlobalHotkey::kPlayAbort),
  kPauseResume = static_cast<std::int32_t>(GlobalHotkey::kPauseResume),
  kMacro = 4,
  // Single-key boxes: the keys that, held during a recording, record movement and clicks.
  kMoveKey = 8,
  kClickKey = 9,
};

// The label beside a hotkey entry box, also the name by which messages speak of its hotkey.
constexpr std::string_view HotkeyBoxLabel(HotkeyBox box) {
  switch (box) {
    case HotkeyBox::kShowHide: return "表示/非表示";
    case HotkeyBox::kRecord: return "記録";
    case HotkeyBox::kPlayAbort: return "再生/中断";
    case HotkeyBox::kPauseResume: return "一時停止/再開";
    case HotkeyBox::kMacro: return "ホットキー";
    case HotkeyBox::kMoveKey: return "マウス移動記録";
    case HotkeyBox::kClickKey: return "クリック記録";
  }
  return "";
}

// The file boxes of the options dialog; the values are the boxes' indices.
enum class FileBox : std::int32_t { kStartMacro = 0, kMacroHotkeyFile = 1, kScheduleFile = 4 };

// The two buttons of the file association; the values are the buttons' indices and the Linkage settings.
enum class AssociationButton : std::int32_t { kAssociate = 8, kRemove = 9 };

// What a hotkey entry box holds: the RegisterHotKey pair and the text it shows.
struct HotkeyBoxValue {
  std::int32_t keyCode = 0;
  std::int32_t modifiers = 0;
  std::string text;
  friend bool operator==(const HotkeyBoxValue&, const HotkeyBoxValue&) = default;
};

// A row of the per-macro hotkey list: the hotkey's display text, the macro file, and the whole settings item
// (key|modifiers|display|path) as the hidden tag.
struct MacroHotkeyRow {
  std::string hotkey;
  std::string file;
  std::string tag;
  friend bool operator==(const MacroHotkeyRow&, const MacroHotkeyRow&) = default;
};

// A row of the schedule list: kind, time text and macro file.
struct ScheduleRow {
  std::string kind;
  std::string time;
  std::string file;
  friend bool operator==(const ScheduleRow&, const ScheduleRow&) = default;
};

// The options dialog's window, as its logic drives it. Tab changes, focus colours, Ctrl+A in the file boxes
// and the pages' layout are the window's own business; everything that reads or writes a setting, or
// decides, goes through the logic.
class OptionsDialogView {
 public:
  virtual ~OptionsDialogView() = default;

  // Owner of the dialogs and message boxes the logic shows.
  virtual WindowHandle DialogWindow() = 0;

  // General page
  virtual void SetFontSizeChoices(const std::vector<std::string>& sizes) = 0;
  virtual std::string FontSizeText() = 0;
  virtual void SetFontSizeText(std::string_view text) = 0;
  // The notification option chosen for the end of a playback (0 to 3); nothing when none is selected.
  virtual std::optional<std::int32_t> SelectedEndNotifier() = 0;
  // Selects option index and clears the others; an index outside 0 to 3 selects none.
  virtual void SelectEndNotifier(std::int32_t index) = 0;
  // The check box "テキストボックスの表示".
  virtual bool EditorShownChecked() = 0;
  virtual void SetEditorShownChecked(bool checked) = 0;
  // The editor layout options (0 to 2); nothing when none is selected.
  virtual std::optional<std::int32_t> SelectedEditorLayout() = 0;
  // Selects option index and clears the others; an index outside 0 to 2 selects none.
  virtual void SelectEditorLayout(std::int32_t index) = 0;
  virtual void SetEditorLayoutEnabled(bool enabled) = 0;
  // The number box "ウィンドウを待つ", in milliseconds.
  virtual std::string WindowWaitText() = 0;
  virtual void SetWindowWaitText(std::string_view text) = 0;
  // The check box "再生前に検査".
  virtual bool CheckBeforePlayChecked() = 0;
  virtual void SetCheckBeforePlayChecked(bool checked) = 0;

  // Hotkey entry boxes. SetHotkey writes the modifiers and then the key code, each write re-rendering the box
  // as if the pair had been pressed; in a single-key box the modifiers are ignored.
  virtual HotkeyBoxValue Hotkey(HotkeyBox box) = 0;
  virtual void SetHotkey(HotkeyBox box, std::int32_t modifiers, std::int32_t keyCode) = 0;
  // Replaces the shown text only; the key code and the modifiers stay.
  virtual void SetHotkeyText(HotkeyBox box, std::string_view text) = 0;

  virtual std::string FileBoxText(FileBox box) = 0;
  virtual void SetFileBoxText(FileBox box, std::string_view text) = 0;

  virtual bool AssociationButtonEnabled(AssociationButton button) = 0;
  virtual void SetAssociationButtonEnabled(AssociationButton button, bool enabled) = 0;

  // Per-macro hotkey page
  virtual std::vector<MacroHotkeyRow> MacroHotkeyRows() = 0;
  virtual void AddMacroHotkeyRow(const MacroHotkeyRow& row) = 0;
  virtual void SetMacroHotkeyRow(std::int32_t index, const MacroHotkeyRow& row) = 0;
  virtual void RemoveMacroHotkeyRow(std::int32_t index) = 0;
  virtual std::optional<std::int32_t> SelectedMacroHotkeyRow() = 0;

  // Schedule page
  // The kind option chosen (0 "停止", 1 "起動後", 2 "インターバル", 3 "毎日"); nothing when none is selected.
  virtual std::optional<std::int32_t> SelectedScheduleKind() = 0;
  // Selects option index and clears the others; an index outside 0 to 3 selects none.
  virtual void SelectScheduleKind(std::int32_t index) = 0;
  // What the time picker shows, as its window text.
  virtual std::string PickerText() = 0;
  virtual void SetPickerTime(std::int32_t hour, std::int32_t minute, std::int32_t second) = 0;
  virtual void FocusPicker() = 0;
  virtual std::vector<ScheduleRow> ScheduleRows() = 0;
  virtual void AddScheduleRow(const ScheduleRow& row) = 0;
  virtual void SetScheduleRow(std::int32_t index, const ScheduleRow& row) = 0;
  virtual void RemoveScheduleRow(std::int32_t index) = 0;
  virtual std::optional<std::int32_t> SelectedScheduleRow() = 0;
  virtual void SelectScheduleRow(std::int32_t index) = 0;
  // The pop-up menu "自動実行" at the pointer; the item chosen goes to OptionsDialog::OnScheduleMenuStop.
  virtual void PopUpScheduleMenu() = 0;

  // A message box with OK only, under the program's title.
  virtual void ShowMessage(std::string_view text) = 0;
  // Ends the dialog; the logic is not called again.
  virtual void Close() = 0;
};

}  // namespace tapwright
