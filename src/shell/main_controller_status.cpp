// What the status bar says: the current file with its changed mark, and the messages of the parts of the
// program that could not do what the user asked of them.
#include "settings/program_paths.h"
#include "shell/main_controller.h"

namespace tapwright {
namespace {

constexpr std::string_view kNoFileName = "無題";
constexpr std::string_view kChangedMark = "（変更あり）";

std::string HotkeyRole(int id, const std::string* macroFile) {
  switch (id) {
    case kHotkeyShowHide: return "表示・非表示";
    case kHotkeyRecord: return "記録";
    case kHotkeyPlayAbort: return "再生・中止";
    case kHotkeyPauseResume: return "一時停止・再開";
    default: break;
  }
  if (macroFile == nullptr) return "マクロ";
  return "マクロ「" + std::string(FileNameOf(*macroFile)) + "」";
}

}  // namespace

void MainController::ShowHotkeyStatus() {
  std::string text;
  for (const auto& [id, reason] : hotkeys_->Failures()) {
    text += text.empty() ? "使えないホットキー: " : "、";
    text += HotkeyRole(id, hotkeys_->MacroFileOf(id)) + "（" + reason + "）";
  }
  hotkeyStatus_ = std::move(text);
  ShowStatusMessages();
}

void MainController::ShowStatusMessages() {
  // Each source keeps its own message up to date, "" when it has none; the bar shows them one a line.
  const std::string settingsProblem = settings_ ? settings_->Problem() : std::string();
  std::string text;
  const std::string* const messages[] = {&settingsProblem, &hotkeyStatus_, &keepFailure_, &playbackNotice_};
  for (const std::string* message : messages) {
    if (message->empty()) continue;
    if (!text.empty()) text += "\r\n";
    text += *message;
  }
  // The hotkeys' retry asks every second; the bar changes only when what it says does.
  if (text == statusMessages_) return;
  statusMessages_ = text;
  view_.SetStatusText(text);
}

void MainController::ShowFileStatus(bool unsaved) {
  const std::string& file = files_->CurrentFile();
  std::string text(file.empty() ? kNoFileName : FileNameOf(file));
  if (unsaved) text += kChangedMark;
  if (text == fileStatus_) return;
  fileStatus_ = text;
  view_.SetFileStatusText(text);
}

}  // namespace tapwright
