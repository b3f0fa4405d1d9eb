// Loading the options dialog, its general page, the file association buttons, and Apply, OK and Cancel.
#include "options/options_dialog.h"

#include <array>
#include <charconv>
#include <utility>

#include "editing/editor_mode.h"
#include "options/file_association.h"
#include "platform/virtual_keys.h"
#include "settings/global_hotkeys.h"
#include "settings/program_paths.h"
#include "settings/schedule_list.h"
#include "settings/setting_keys.h"
#include "text/utf8_text.h"

namespace tapwright {
namespace {

constexpr std::array<std::string_view, 11> kFontSizes = {"8",  "9",  "10", "11", "12", "14",
                                                         "16", "18", "20", "22", "24"};
// The layout choices are numbered as the editor's modes they stand for.
constexpr std::int32_t kFirstLayout = static_cast<std::int32_t>(EditorMode::kLineNumbersAndRuler);
constexpr std::string_view kFileTypeExtension = "tpw";
constexpr std::string_view kFileTypeDescription = "Tapwright マクロファイル";
constexpr std::string_view kProgramFileName = "Tapwright.exe";
constexpr std::string_view kStartMacroTitle = "起動時に読み込むマクロファイルを選択";
constexpr std::string_view kMacroFileTitle = "マクロファイルを選択";
constexpr std::string_view kWriteFailedMessage = "設定を保存できませんでした。";

constexpr HotkeyBox BoxOf(GlobalHotkey hotkey) { return static_cast<HotkeyBox>(hotkey); }

// The font size box's text as points; nothing unless it is a whole number above 0.
std::optional<std::int32_t> FontPoints(std::string_view text) {
  std::int32_t points = 0;
  // The end pointer must reach the end of the text: "12pt" stops at the "p" and is refused. Empty
  // text, a leading space and a number too large for 32 bits are refused as well.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), points);
  if (error != std::errc() || end != text.data() + text.size() || points <= 0) return std::nullopt;
  return points;
}

// The wait box's text as milliseconds: an empty box waits for nothing; nothing unless it is a whole number of
// 0 or more that a setting can hold.
std::optional<std::int32_t> WaitMilliseconds(std::string_view text) {
  if (text.empty()) return 0;
  std::int32_t ms = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), ms);
  if (error != std::errc() || end != text.data() + text.size() || ms < 0) return std::nullopt;
  return ms;
}

// The program's own macro file type, opened and shown with the program file.
FileType MacroFileType(std::string_view programFile) {
  return {.extension = kFileTypeExtension,
          .description = kFileTypeDescription,
          .commandProgram = programFile,
          .iconFile = programFile,
          .iconIndex = 0};
}

bool IsAssociated(std::int32_t linkage) {
  return linkage == static_cast<std::int32_t>(AssociationButton::kAssociate);
}

}  // namespace

// The platform, the settings and the target are kept as references and must outlive the dialog;
// the folder is its own copy.
OptionsDialog::OptionsDialog(Platform& platform, SettingsFile& settings, std::string programFolder,
                             OptionsTarget& target)
    : platform_(platform), settings_(settings), programFolder_(std::move(programFolder)), target_(target) {}

void OptionsDialog::Load(OptionsDialogView& view) {
  // Set before the loading steps, which all work on this view. The pointer is not owned, so the
  // view must stay alive as long as handlers may run.
  view_ = &view;
  LoadGeneralPage();
  SetPickerToMidnight();
  LoadMacroHotkeyRows();
  LoadScheduleRows();
}

void OptionsDialog::LoadGeneralPage() {
  view_->SetFontSizeChoices(std::vector<std::string>(kFontSizes.begin(), kFontSizes.end()));
  view_->SetFontSizeText(std::to_string(target_.EditorFontSize()));
  view_->SelectEndNotifier(settings_.Read(setting::kEndNotifer));
  view_->SetWindowWaitText(std::to_string(settings_.Read(setting::kWinWait)));
  view_->SetCheckBeforePlayChecked(settings_.Read(setting::kCheckBeforePlay) != 0);
  const std::int32_t textMode = settings_.Read(setting::kTextMode);
  if (static_cast<EditorMode>(textMode) != EditorMode::kHidden) {
    view_->SetEditorShownChecked(true);
    view_->SelectEditorLayout(textMode);
  }
  ApplyEditorShownRule();
  for (const GlobalHotkeySettings& hotkey : kGlobalHotkeys) {
    view_->SetHotkey(BoxOf(hotkey.hotkey), settings_.Read(hotkey.modifiers), settings_.Read(hotkey.key));
  }
  view_->SetHotkey(HotkeyBox::kMoveKey, 0, settings_.Read(setting::kRecKeyMouse));
  view_->SetHotkey(HotkeyBox::kClickKey, 0, settings_.Read(setting::kRecKeyClick));
  view_->SetFileBoxText(FileBox::kStartMacro, settings_.Read(setting::kDefMacro));
  // Any value but 8 is shown as "not associated", which is what the save dialog makes of it too.
  const bool associated = IsAssociated(settings_.Read(setting::kLinkage));
  view_->SetAssociationButtonEnabled(AssociationButton::kAssociate, !associated);
  view_->SetAssociationButtonEnabled(AssociationButton::kRemove, associated);
}

void OptionsDialog::ApplyEditorShownRule() {
  const bool shown = view_->EditorShownChecked();
  view_->SetEditorLayoutEnabled(shown);
  // A shown editor needs a layout; without a choice it gets the first one, which the user then sees.
  if (shown && !view_->SelectedEditorLayout()) view_->SelectEditorLayout(kFirstLayout);
}

void OptionsDialog::OnEditorShownClicked() { ApplyEditorShownRule(); }

void OptionsDialog::OnBrowse(FileBox box) {
  const std::string path = platform_.dialogs.ShowOpenDialog(
      view_->DialogWindow(), box == FileBox::kStartMacro ? kStartMacroTitle : kMacroFileTitle,
      {{"すべてのファイル(*.*)", "*.*"}}, 1, JoinPath(programFolder_, "macro"));
  // An empty path leaves the box as it was.
  if (!path.empty()) view_->SetFileBoxText(box, path);
}

void OptionsDialog::OnFileDrop(FileBox box, const std::vector<std::string>& files) {
  if (!files.empty()) view_->SetFileBoxText(box, files.front());
}

void OptionsDialog::OnAssociate() {
  view_->SetAssociationButtonEnabled(AssociationButton::kAssociate, false);
  view_->SetAssociationButtonEnabled(AssociationButton::kRemove, true);
  RegisterFileType(platform_.registry, MacroFileType(JoinPath(programFolder_, kProgramFileName)));
  platform_.shell.NotifyAssociationChanged();
}

void OptionsDialog::OnRemoveAssociation() {
  view_->SetAssociationButtonEnabled(AssociationButton::kAssociate, true);
  view_->SetAssociationButtonEnabled(AssociationButton::kRemove, false);
  RemoveFileType(platform_.registry, MacroFileType(JoinPath(programFolder_, kProgramFileName)));
  platform_.shell.NotifyAssociationChanged();
}

std::vector<HotkeyUse> OptionsDialog::GlobalHotkeyUses() {
  std::vector<HotkeyUse> uses;
  for (const GlobalHotkeySettings& hotkey : kGlobalHotkeys) {
    HotkeyBoxValue value = view_->Hotkey(BoxOf(hotkey.hotkey));
    uses.push_back({.name = "「" + std::string(HotkeyBoxLabel(BoxOf(hotkey.hotkey))) + "」",
                    .keyText = std::move(value.text),
                    .keyCode = value.keyCode,
                    .modifiers = value.modifiers});
  }
  return uses;
}

bool OptionsDialog::Apply() {
  // The boxes can change after the rows were added: what the system could not register is said now, not
  // after the dialog has closed.
  if (RefuseClashingHotkeys()) return false;
  SettingsBatch batch;
  const std::string fontText = view_->FontSizeText();
  // A box that holds no size (a drop-down list left without a choice) changes neither the editor nor the
  // setting.
  const std::optional<std::int32_t> points = FontPoints(fontText);
  if (points) target_.SetEditorFontSize(*points);
  batch.Set(setting::kDefMacro, view_->FileBoxText(FileBox::kStartMacro));
  // The box's own text, as the user gave it.
  if (points) batch.SetText(setting::kFontSize.name, fontText);
  for (const GlobalHotkeySettings& hotkey : kGlobalHotkeys) {
    const HotkeyBoxValue value = view_->Hotkey(BoxOf(hotkey.hotkey));
    batch.Set(hotkey.key, value.keyCode);
    batch.Set(hotkey.modifiers, value.modifiers);
  }
  const std::int32_t moveKey = view_->Hotkey(HotkeyBox::kMoveKey).keyCode;
  const std::int32_t clickKey = view_->Hotkey(HotkeyBox::kClickKey).keyCode;
  target_.SetRecordingKeys(vk::KeyCodeOf(moveKey), vk::KeyCodeOf(clickKey));
  batch.Set(setting::kRecKeyMouse, moveKey);
  batch.Set(setting::kRecKeyClick, clickKey);
  if (const std::optional<std::int32_t> notifier = view_->SelectedEndNotifier()) {
    batch.Set(setting::kEndNotifer, *notifier);
  }
  // A box that holds no number leaves the setting as it is, as the font size box does.
  if (const std::optional<std::int32_t> wait = WaitMilliseconds(TrimSpaces(view_->WindowWaitText()))) {
    batch.Set(setting::kWinWait, *wait);
  }
  batch.Set(setting::kCheckBeforePlay, view_->CheckBeforePlayChecked() ? 1 : 0);
  ApplyEditorShown(batch);

  std::string hotkeys;
  for (const MacroHotkeyRow& row : view_->MacroHotkeyRows()) {
    if (!hotkeys.empty()) hotkeys += "||";
    hotkeys += row.tag;
  }
  if (hotkeys.empty()) {
    batch.Delete(setting::kHotkey);
  } else {
    batch.Set(setting::kHotkey, hotkeys);
  }
  std::vector<ScheduleEntry> entries;
  for (ScheduleRow& row : view_->ScheduleRows()) {
    entries.push_back({std::move(row.kind), std::move(row.time), std::move(row.file)});
  }
  if (entries.empty()) {
    batch.Delete(setting::kAuto);
  } else {
    batch.Set(setting::kAuto, EncodeScheduleList(entries));
  }
  for (const AssociationButton button : {AssociationButton::kAssociate, AssociationButton::kRemove}) {
    if (!view_->AssociationButtonEnabled(button))
      batch.Set(setting::kLinkage, static_cast<std::int32_t>(button));
  }

  const WriteOutcome outcome = settings_.Write(batch);
  if (!outcome.succeeded) view_->ShowMessage(std::string(kWriteFailedMessage) + "\n" + outcome.reason);
  return outcome.succeeded;
}

void OptionsDialog::ApplyEditorShown(SettingsBatch& batch) {
  if (!view_->EditorShownChecked()) {
    batch.Set(setting::kTextMode, static_cast<std::int32_t>(EditorMode::kHidden));
    target_.HideEditor();
    return;
  }
  const std::int32_t layout = view_->SelectedEditorLayout().value_or(kFirstLayout);
  batch.Set(setting::kTextMode, layout);
  target_.ShowEditor(layout);
}

// The result can be dropped because the dialog stays open either way and Apply has already
// reported a failure.
void OptionsDialog::OnApply() { Apply(); }

void OptionsDialog::OnOk() {
  // Kept open after a failed write, so that what the user set is still there to correct or to try again.
  if (Apply()) view_->Close();
}

// Closes without writing and without undoing: what an earlier Apply or the association buttons
// changed stays in force.
void OptionsDialog::OnCancel() { view_->Close(); }

}  // namespace tapwright
