// The editor's text kept beside the settings file, so that a close, a crash or the end of the session loses
// nothing: written a few seconds after the last change and at the exit, shown again at the next start.
#include "files/macro_file.h"
#include "settings/program_paths.h"
#include "settings/setting_keys.h"
#include "shell/main_controller.h"

namespace tapwright {
namespace {

// Quiet this long after a change, the text is kept: long enough that typing writes nothing, short enough
// that a crash loses a few seconds of work at most.
constexpr std::uint32_t kKeepDelayMs = 3000;

}  // namespace

bool MainController::EditorShowsOtherText() const {
  return Player().IsPlaying || rapidFire_.Mode() || recording_.Starting();
}

void MainController::ShowStartText() {
  // A "/rec" start records into the editor as it always has and keeps nothing: its record is saved as the
  // record file, and the text kept before waits for the next ordinary start.
  const std::optional<KeptText> kept = recording_.RecordsOnStart()
                                           ? std::nullopt
                                           : ReadKeptText(platform_.files, KeptTextPathFor(programFolder_));
  keptText_ = kept.value_or(KeptText{});
  // Only the kept file has it: the start-up macro must not take its place.
  if (kept && kept->unsaved) {
    RestoreKeptText(*kept);
    return;
  }
  const std::string startMacro = settings_->Read(setting::kDefMacro);
  if (!startMacro.empty() && platform_.files.GetPathKind(startMacro) == PathKind::kFile) {
    // CurrentFile stays empty, but the text is known to be the macro's.
    const bool read = files_->LoadIntoEditor(startMacro) == MacroReadStatus::kRead;
    files_->SetCurrentFile("", read ? std::optional(view_.EditorText()) : std::nullopt);
    return;
  }
  if (kept) RestoreKeptText(*kept);
}

void MainController::RestoreKeptText(const KeptText& kept) {
  const std::optional<std::string> fileText =
      kept.file.empty() ? std::nullopt : ReadMacroFile(platform_.files, platform_.codec, kept.file);
  // The file held the text when it was kept: what it holds now is newer, whoever changed it.
  if (!kept.unsaved && fileText) {
    view_.SetEditorText(*fileText);
    files_->SetCurrentFile(kept.file, fileText);
    return;
  }
  view_.SetEditorText(kept.text);
  // Marked by what its file holds now; a text of the start-up macro is known to be the macro's.
  files_->SetCurrentFile(kept.file, kept.file.empty() && !kept.unsaved ? std::optional(kept.text) : fileText);
}

void MainController::OnEditorChanged() {
  if (!files_ || unloaded_) return;
  if (keepingText_) platform_.timers.Start(kKeepTextTimer, kKeepDelayMs);
  liveCheck_.OnTextChanged();
  ShowLineStatus();
  // What a playback or a rapid-fire mode puts in the editor meanwhile says nothing of the user's text; the
  // timer's tick after them looks again.
  if (EditorShowsOtherText()) return;
  // A recording only adds lines: no need to read a long record again for each of them.
  ShowFileStatus(recording_.RecorderRunning() || files_->Unsaved(macroHotkeys_.UserScriptText()));
}

void MainController::OnKeepTextTimer() {
  // Goes on ticking until the editor is the user's again.
  if (EditorShowsOtherText()) return;
  platform_.timers.Stop(kKeepTextTimer);
  const std::string text = macroHotkeys_.UserScriptText();
  ShowFileStatus(files_->Unsaved(text));
  KeepEditorText(text);
}

void MainController::KeepEditorText(const std::string& userText) {
  const KeptText kept{.text = userText, .file = files_->CurrentFile(), .unsaved = files_->Unsaved(userText)};
  if (kept == keptText_) return;
  const WriteOutcome written = WriteKeptText(platform_.files, KeptTextPathFor(programFolder_), kept);
  if (written.succeeded) {
    keptText_ = kept;
    keepFailure_.clear();
  } else {
    keepFailure_ = "編集中のテキストを保存できません（" + written.reason + "）";
  }
  ShowStatusMessages();
}

}  // namespace tapwright
