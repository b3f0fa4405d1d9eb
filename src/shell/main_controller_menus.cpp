// The Option menu's options dialog and what it changes on the main window, what the menus grey, and the
// Help menu.
#include <algorithm>
#include <cctype>

#include "options/options_dialog.h"
#include "settings/program_paths.h"
#include "settings/setting_keys.h"
#include "shell/main_controller.h"

namespace tapwright {
namespace {

constexpr std::string_view kReadMeFile = "ReadMe.txt";
constexpr std::string_view kCommandListFile = "操作記録名一覧.txt";
constexpr std::string_view kUpdateFile = "Update.exe";
constexpr std::string_view kCreditLine = "制作: Tapwright 開発チーム";

bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() &&
         std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
           return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
         });
}

// The address comes from a file anybody may edit: only a web address is handed to the shell, which would
// otherwise start whatever program it names.
bool IsWebAddress(std::string_view address) {
  return StartsWithIgnoringCase(address, "http://") || StartsWithIgnoringCase(address, "https://");
}

}  // namespace

void MainController::OpenOptionsDialog() {
  hotkeys_->UnregisterAll();
  // The schedule goes on being checked: what falls due while the dialog is open runs after it.
  {
    const ModalWindowScope modal(*this);
    OptionsTarget& target = *this;
    OptionsDialog dialog(platform_, *settings_, programFolder_, target);
    view_.ShowOptionsDialog(dialog);
  }
  // The program may have been closed, or the session ended, while the dialog was open.
  if (unloaded_) return;
  RegisterAllHotkeys();
  schedule_.Load(*settings_);
}

std::int32_t MainController::EditorFontSize() { return editorFontSize_; }

void MainController::SetEditorFontSize(std::int32_t points) {
  editorFontSize_ = points;
  view_.SetEditorFontSize(points);
}

void MainController::ShowEditor(std::optional<std::int32_t> layout) {
  if (layout && *layout >= 0 && *layout < static_cast<std::int32_t>(EditorMode::kHidden)) {
    editorLayout_ = static_cast<EditorMode>(*layout);
  }
  view_.SetEditorMode(editorLayout_);
  view_.Relayout();
}

void MainController::HideEditor() {
  view_.SetEditorMode(EditorMode::kHidden);
  view_.Relayout();
}

void MainController::SetRecordingKeys(std::uint16_t moveKey, std::uint16_t clickKey) {
  recording_.SetKeys(moveKey, clickKey);
}

void MainController::RegisterAllHotkeys() {
  hotkeys_->RegisterShowHide();
  hotkeys_->RegisterRecord();
  hotkeys_->RegisterPlayAbort();
  hotkeys_->RegisterPauseResume();
  hotkeys_->RegisterMacroHotkeys();
  ShowHotkeyStatus();
}

bool MainController::Busy() const { return Player().IsPlaying || rapidFire_.Mode() || Recording(); }

void MainController::OnOptionMenuOpening() { view_.SetOptionEnabled(OptionItem::kDialog, !Busy()); }

void MainController::OnCommandMenuOpening() { view_.SetCommandMenuEnabled(!Busy()); }

std::string MainController::ProgramFile(std::string_view name) const {
  return JoinPath(programFolder_, name);
}

void MainController::OnHelpMenuOpening() {
  const auto exists = [this](std::string_view name) {
    return platform_.files.GetPathKind(ProgramFile(name)) == PathKind::kFile;
  };
  view_.SetHelpItemEnabled(HelpItem::kReadMe, exists(kReadMeFile));
  view_.SetHelpItemEnabled(HelpItem::kCommandList, exists(kCommandListFile));
  view_.SetHelpItemEnabled(HelpItem::kHomePage, true);
  view_.SetHelpItemEnabled(HelpItem::kVersion, true);
  view_.SetHelpItemEnabled(HelpItem::kUpdate, exists(kUpdateFile));
}

void MainController::OnHelpItem(HelpItem item) {
  std::string_view file;
  switch (item) {
    case HelpItem::kReadMe: file = kReadMeFile; break;
    case HelpItem::kCommandList: file = kCommandListFile; break;
    case HelpItem::kUpdate: file = kUpdateFile; break;
    case HelpItem::kHomePage: {
      const std::string address = settings_->Read(setting::kHomePage);
      if (IsWebAddress(address)) platform_.shell.Open(view_.MainWindowHandle(), address, "", "");
      return;
    }
    case HelpItem::kVersion: {
      const ProgramVersion version = platform_.processes.Version().value_or(ProgramVersion{});
      ShowNotice("Tapwright Ver" + std::to_string(version.major) + "." + std::to_string(version.minor) + "." +
                 std::to_string(version.revision) + "\t" + std::string(kCreditLine));
      return;
    }
  }
  // The file may have gone since the menu opened.
  const std::string path = ProgramFile(file);
  if (platform_.files.GetPathKind(path) == PathKind::kFile) {
    platform_.shell.Open(view_.MainWindowHandle(), path, "", "");
  }
}

}  // namespace tapwright
