/*
 * Keeps the options dialog's state in plain members that a test can read and set directly. The
 * constructor must create an entry for a hotkey box before any call can use it, since Entry only
 * looks up. Row lists are vectors, and removing a row also adjusts the stored selection through
 * AfterRemoving.
 */
#include "support/fake_options_view.h"

#include <cstdio>

namespace tapwright::testing {
namespace {

// No key is held while the test writes to a box.
bool NoKeyHeld(std::int32_t) { return false; }

// A row index goes with its row, and the rows after it move up.
void AfterRemoving(std::optional<std::int32_t>& selected, std::int32_t removed) {
  if (!selected) return;
  if (*selected == removed) {
    selected.reset();
  } else if (*selected > removed) {
    // With row 3 selected, removing row 1 leaves 2 selected: the same row under its new index.
    --*selected;
  }
}

}  // namespace

FakeOptionsView::FakeOptionsView() {
  for (const HotkeyBox box : {HotkeyBox::kShowHide, HotkeyBox::kRecord, HotkeyBox::kPlayAbort,
                              HotkeyBox::kPauseResume, HotkeyBox::kMacro}) {
    hotkeys_.emplace(box, HotkeyEntry(NoKeyHeld));
  }
  for (const HotkeyBox box : {HotkeyBox::kMoveKey, HotkeyBox::kClickKey}) {
    // emplace returns an iterator and a flag; first->second is the entry just made.
    hotkeys_.emplace(box, HotkeyEntry(NoKeyHeld)).first->second.SetMode(1);
  }
  buttonEnabled[AssociationButton::kAssociate] = true;
  buttonEnabled[AssociationButton::kRemove] = true;
}

// Throws std::out_of_range for a box the constructor did not create.
HotkeyEntry& FakeOptionsView::Entry(HotkeyBox box) { return hotkeys_.at(box); }

HotkeyBoxValue FakeOptionsView::Hotkey(HotkeyBox box) {
  const HotkeyEntry& entry = Entry(box);
  return {entry.KeyCode(), entry.Modifiers(), entry.Text()};
}

void FakeOptionsView::SetHotkey(HotkeyBox box, std::int32_t modifiers, std::int32_t keyCode) {
  HotkeyEntry& entry = Entry(box);
  // A box in another mode takes the key code alone; the modifiers passed for it are dropped.
  if (entry.Mode() == HotkeyEntryMode::kHotkey) entry.SetModifiers(modifiers);
  entry.SetKeyCode(keyCode);
}

void FakeOptionsView::SetMacroHotkeyRow(std::int32_t index, const MacroHotkeyRow& row) {
  // A negative index becomes a huge unsigned one, so at throws for it as for one past the end.
  macroRows.at(static_cast<std::size_t>(index)) = row;
}

void FakeOptionsView::RemoveMacroHotkeyRow(std::int32_t index) {
  // index must name an existing row: erase does not check it.
  macroRows.erase(macroRows.begin() + index);
  AfterRemoving(selectedMacroRow, index);
}

std::string FakeOptionsView::PickerText() {
  if (!pickerTime) return "";
  char text[16];
  // The hour has no leading zero: 9, 5, 0 gives "9:05:00".
  std::snprintf(text, sizeof text, "%d:%02d:%02d", (*pickerTime)[0], (*pickerTime)[1], (*pickerTime)[2]);
  return text;
}

void FakeOptionsView::SetPickerTime(std::int32_t hour, std::int32_t minute, std::int32_t second) {
  // The picker refuses a time that is none, as DTM_SETSYSTEMTIME does.
  if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) return;
  // A refused time leaves the former one standing.
  pickerTime = {hour, minute, second};
}

void FakeOptionsView::SetScheduleRow(std::int32_t index, const ScheduleRow& row) {
  scheduleRows.at(static_cast<std::size_t>(index)) = row;
}

void FakeOptionsView::RemoveScheduleRow(std::int32_t index) {
  scheduleRows.erase(scheduleRows.begin() + index);
  AfterRemoving(selectedScheduleRow, index);
}

}  // namespace tapwright::testing
