// The two lists of the options dialog: the per-macro hotkeys and the scheduled runs.
#include <array>
#include <charconv>

#include "options/options_dialog.h"
#include "options/schedule.h"
#include "settings/hotkey_list.h"
#include "settings/schedule_list.h"
#include "settings/setting_keys.h"
#include "text/split_text.h"
#include "text/utf8_text.h"

namespace tapwright {
namespace {

constexpr std::string_view kDuplicateHotkeyMessage = "既に同じホットキーが登録されています";
constexpr std::string_view kUnstorableHotkeyMessage =
    "ホットキーの表示やファイル名に「|」を含む設定は登録できません";
constexpr std::string_view kUnstorableScheduleMessage =
    "ファイル名に「|」を含む設定や、時間に「,」か「|」を含む設定は登録できません";
constexpr std::string_view kZeroIntervalMessage =
    "インターバルが 0:00:00 では一度も実行されません。時間を指定してください";

// By the index of the kind's option.
constexpr std::array<std::string_view, 4> kScheduleKinds = {"停止", "起動後", "インターバル", "毎日"};
constexpr std::int32_t kStoppedKind = 0;
constexpr std::int32_t kIntervalKind = 2;

constexpr std::int32_t kSecondsPerHour = 3600;
constexpr std::int32_t kSecondsPerMinute = 60;

bool IsIndexOf(std::optional<std::int32_t> row, std::size_t rowCount) {
  return row && *row >= 0 && static_cast<std::size_t>(*row) < rowCount;
}

// A field of a stored hotkey item as a number; 0 when it is none.
std::int32_t FieldNumber(std::string_view field) {
  field = TrimSpaces(field);
  std::int32_t value = 0;
  const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
  return error == std::errc() && end == field.data() + field.size() ? value : 0;
}

// A per-macro row's hotkey as its tag stores it.
HotkeyUse MacroHotkeyUse(const MacroHotkeyRow& row) {
  const std::vector<std::string_view> fields = SplitText(row.tag, "|");
  return {.name = "マクロ「" + row.file + "」",
          .keyText = row.hotkey,
          .keyCode = FieldNumber(fields[0]),
          .modifiers = fields.size() > 1 ? FieldNumber(fields[1]) : 0};
}

// The kind of the chosen option; nothing when none is chosen.
std::optional<std::string> KindText(std::optional<std::int32_t> option) {
  if (!IsIndexOf(option, kScheduleKinds.size())) return std::nullopt;
  return std::string(kScheduleKinds[static_cast<std::size_t>(*option)]);
}

std::optional<std::int32_t> KindIndex(std::string_view kind) {
  for (std::size_t i = 0; i < kScheduleKinds.size(); ++i) {
    if (kScheduleKinds[i] == kind) return static_cast<std::int32_t>(i);
  }
  return std::nullopt;
}

// The seconds of a row's time text: a number of seconds, or hours, minutes and seconds as the schedule reads
// them; nothing for any other text, and for a time past the end of the day, which the picker cannot show.
std::optional<std::int32_t> PickerSeconds(std::string_view text) {
  std::int32_t seconds = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seconds);
  if (!text.empty() && error == std::errc() && end == text.data() + text.size()) {
    if (seconds < 0 || seconds >= kSecondsPerDay) return std::nullopt;
    return seconds;
  }
  return ParseScheduleTime(text);
}

}  // namespace

void OptionsDialog::LoadMacroHotkeyRows() {
  const std::string value = settings_.Read(setting::kHotkey);
  if (value.empty()) return;
  for (const std::string_view piece : SplitText(value, "||")) {
    if (piece.empty()) continue;
    // An item with fields missing is shown with them empty and written back as it was.
    const std::vector<std::string_view> fields = SplitText(piece, "|");
    view_->AddMacroHotkeyRow({.hotkey = std::string(fields.size() > 2 ? fields[2] : ""),
                              .file = std::string(fields.size() > 3 ? fields[3] : ""),
                              .tag = std::string(piece)});
  }
}

void OptionsDialog::LoadScheduleRows() {
  const std::string value = settings_.Read(setting::kAuto);
  if (value.empty()) return;
  for (const std::string_view piece : SplitText(value, "|")) {
    if (piece.empty()) continue;
    // The file is all after the second ",", as the schedule reads it; an entry with fields missing is shown
    // with them empty.
    const std::size_t first = piece.find(',');
    const std::size_t second = first == piece.npos ? piece.npos : piece.find(',', first + 1);
    ScheduleRow row{.kind = std::string(piece.substr(0, first))};
    if (first != piece.npos) row.time = piece.substr(first + 1, second - (first + 1));
    if (second != piece.npos) row.file = piece.substr(second + 1);
    view_->AddScheduleRow(row);
  }
}

std::optional<MacroHotkeyRow> OptionsDialog::MacroHotkeyRowFromInputs(std::optional<std::int32_t> replacing) {
  const HotkeyBoxValue hotkey = view_->Hotkey(HotkeyBox::kMacro);
  const std::string file = view_->FileBoxText(FileBox::kMacroHotkeyFile);
  if (hotkey.text.empty() || file.empty()) return std::nullopt;
  const HotkeyUse candidate{.keyText = hotkey.text, .keyCode = hotkey.keyCode, .modifiers = hotkey.modifiers};
  const std::vector<MacroHotkeyRow> rows = view_->MacroHotkeyRows();
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (replacing && static_cast<std::size_t>(*replacing) == i) continue;
    // The same text, or another text for the same keys (a row written by hand).
    if (rows[i].hotkey == hotkey.text || SameCombination(MacroHotkeyUse(rows[i]), candidate)) {
      view_->ShowMessage(kDuplicateHotkeyMessage);
      return std::nullopt;
    }
  }
  // The main window registers the global hotkeys first: a row with one of their keys would never play.
  for (const HotkeyUse& global : GlobalHotkeyUses()) {
    if (SameCombination(global, candidate)) {
      view_->ShowMessage(SameAsMessage(global));
      return std::nullopt;
    }
  }
  // The tag is the item as the settings file stores it; an item the file could not read back is refused
  // here rather than lost or garbled on Apply.
  const ListEncoding item = EncodeHotkeyListChecked({{hotkey.keyCode, hotkey.modifiers, hotkey.text, file}});
  if (!item.leftOut.empty()) {
    view_->ShowMessage(kUnstorableHotkeyMessage);
    return std::nullopt;
  }
  return MacroHotkeyRow{.hotkey = hotkey.text, .file = file, .tag = item.value};
}

bool OptionsDialog::RefuseClashingHotkeys() {
  std::vector<HotkeyUse> uses = GlobalHotkeyUses();
  for (const MacroHotkeyRow& row : view_->MacroHotkeyRows()) uses.push_back(MacroHotkeyUse(row));
  const auto clash = FirstClash(uses);
  if (!clash) return false;
  view_->ShowMessage(ClashMessage(uses[clash->first], uses[clash->second]));
  return true;
}

void OptionsDialog::OnAddMacroHotkey() {
  const std::optional<MacroHotkeyRow> row = MacroHotkeyRowFromInputs(std::nullopt);
  if (!row) return;
  view_->AddMacroHotkeyRow(*row);
  view_->SetHotkeyText(HotkeyBox::kMacro, "");
  view_->SetFileBoxText(FileBox::kMacroHotkeyFile, "");
}

void OptionsDialog::OnChangeMacroHotkey() {
  const std::optional<std::int32_t> selected = view_->SelectedMacroHotkeyRow();
  if (!IsIndexOf(selected, view_->MacroHotkeyRows().size())) return;
  if (const std::optional<MacroHotkeyRow> row = MacroHotkeyRowFromInputs(selected)) {
    view_->SetMacroHotkeyRow(*selected, *row);
  }
}

void OptionsDialog::OnDeleteMacroHotkey() {
  const std::optional<std::int32_t> selected = view_->SelectedMacroHotkeyRow();
  if (!IsIndexOf(selected, view_->MacroHotkeyRows().size())) return;
  view_->RemoveMacroHotkeyRow(*selected);
  view_->SetHotkeyText(HotkeyBox::kMacro, "");
  view_->SetFileBoxText(FileBox::kMacroHotkeyFile, "");
}

void OptionsDialog::OnMacroHotkeyRowClick(std::int32_t row) {
  const std::vector<MacroHotkeyRow> rows = view_->MacroHotkeyRows();
  if (!IsIndexOf(row, rows.size())) return;
  const MacroHotkeyRow& clicked = rows[static_cast<std::size_t>(row)];
  const std::vector<std::string_view> fields = SplitText(clicked.tag, "|");
  view_->SetHotkey(HotkeyBox::kMacro, fields.size() > 1 ? FieldNumber(fields[1]) : 0, FieldNumber(fields[0]));
  view_->SetFileBoxText(FileBox::kMacroHotkeyFile, clicked.file);
}

std::optional<ScheduleRow> OptionsDialog::ScheduleRowFromInputs(std::string kind) {
  const ScheduleEntry entry{std::move(kind), view_->PickerText(), view_->FileBoxText(FileBox::kScheduleFile)};
  if (!EncodeScheduleListChecked({entry}).leftOut.empty()) {
    view_->ShowMessage(kUnstorableScheduleMessage);
    return std::nullopt;
  }
  // The picker starts at 0:00:00, so an interval nobody set is the likely one.
  if (entry.kind == kScheduleKinds[kIntervalKind] && ParseScheduleTime(entry.time) == 0) {
    view_->ShowMessage(kZeroIntervalMessage);
    return std::nullopt;
  }
  return ScheduleRow{.kind = entry.kind, .time = entry.time, .file = entry.path};
}

void OptionsDialog::SetPickerToMidnight() { view_->SetPickerTime(0, 0, 0); }

void OptionsDialog::OnAddSchedule() {
  // Without a chosen kind the entry is one that never runs, and says so.
  const std::optional<ScheduleRow> row = ScheduleRowFromInputs(
      KindText(view_->SelectedScheduleKind()).value_or(std::string(kScheduleKinds[kStoppedKind])));
  if (row) view_->AddScheduleRow(*row);
}

void OptionsDialog::OnChangeSchedule() {
  const std::optional<std::int32_t> selected = view_->SelectedScheduleRow();
  const std::vector<ScheduleRow> rows = view_->ScheduleRows();
  if (!IsIndexOf(selected, rows.size())) return;
  const std::optional<ScheduleRow> row = ScheduleRowFromInputs(
      KindText(view_->SelectedScheduleKind()).value_or(rows[static_cast<std::size_t>(*selected)].kind));
  if (row) view_->SetScheduleRow(*selected, *row);
}

void OptionsDialog::OnDeleteSchedule() {
  const std::optional<std::int32_t> selected = view_->SelectedScheduleRow();
  if (!IsIndexOf(selected, view_->ScheduleRows().size())) return;
  view_->RemoveScheduleRow(*selected);
  SetPickerToMidnight();
  view_->SetFileBoxText(FileBox::kScheduleFile, "");
}

void OptionsDialog::OnResetTime() {
  SetPickerToMidnight();
  view_->FocusPicker();
}

void OptionsDialog::OnScheduleRowClick(std::int32_t row) {
  const std::vector<ScheduleRow> rows = view_->ScheduleRows();
  if (!IsIndexOf(row, rows.size())) return;
  const ScheduleRow& clicked = rows[static_cast<std::size_t>(row)];
  view_->SelectScheduleKind(KindIndex(clicked.kind).value_or(-1));
  // A time the picker cannot show leaves it as it was.
  if (const std::optional<std::int32_t> seconds = PickerSeconds(clicked.time)) {
    view_->SetPickerTime(*seconds / kSecondsPerHour, *seconds % kSecondsPerHour / kSecondsPerMinute,
                         *seconds % kSecondsPerMinute);
  }
  view_->SetFileBoxText(FileBox::kScheduleFile, clicked.file);
}

void OptionsDialog::OnScheduleMouseUp(std::optional<std::int32_t> row, bool rightButton) {
  if (!IsIndexOf(row, view_->ScheduleRows().size())) return;
  view_->SelectScheduleRow(*row);
  if (rightButton) view_->PopUpScheduleMenu();
}

void OptionsDialog::OnScheduleMenuStop() {
  const std::optional<std::int32_t> selected = view_->SelectedScheduleRow();
  std::vector<ScheduleRow> rows = view_->ScheduleRows();
  if (!IsIndexOf(selected, rows.size())) return;
  // The item stops the row it was shown for; its time and file stay for a later change of kind.
  ScheduleRow row = rows[static_cast<std::size_t>(*selected)];
  row.kind = kScheduleKinds[kStoppedKind];
  view_->SetScheduleRow(*selected, row);
}

}  // namespace tapwright
