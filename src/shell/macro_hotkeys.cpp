#include "shell/macro_hotkeys.h"

#include <utility>

#include "files/macro_file.h"

namespace tapwright {

void MacroHotkeys::Play(const std::string& path) {
  if (player_.PlayLocked) return;
  PlayFile(path);
}

void MacroHotkeys::PlayFile(const std::string& path) {
  // A copy: the playback pumps events, and the options may rebuild the file list meanwhile.
  const std::string file = path;
  if (platform_.files.GetPathKind(file) != PathKind::kFile) return;
  // No macro in it: nothing to play, and the editor keeps the user's script.
  const MacroFileText read = ReadMacroFileText(platform_.files, platform_.codec, file);
  if (read.status != MacroReadStatus::kRead) return;
  pausedMacroText_.reset();
  PlayInPlaceOfScript(read.text, false);
}

bool MacroHotkeys::CanResume() const { return pausedMacroText_ && !player_.IsPlaying && !player_.PlayLocked; }

void MacroHotkeys::Resume() {
  const std::string macroText = std::move(*pausedMacroText_);
  pausedMacroText_.reset();
  PlayInPlaceOfScript(macroText, true);
}

void MacroHotkeys::PlayInPlaceOfScript(const std::string& macroText, bool resuming) {
  const std::string kept = editor_.EditorText();
  const EditorPlace place = editor_.GetEditorPlace();
  // A macro hotkey pressed during this playback swaps this macro out and in again, not the user's script.
  const bool outermost = !keptScript_;
  if (outermost) keptScript_ = kept;
  editor_.SetEditorText(macroText);
  if (resuming) {
    commands_.OnPauseResumeHotkey();
  } else {
    commands_.OnPlayAbortHotkey();
  }
  KeepIfPaused(macroText);
  editor_.SetEditorText(kept);
  editor_.SetEditorPlace(place);
  if (outermost) keptScript_.reset();
}

void MacroHotkeys::KeepIfPaused(const std::string& macroText) {
  // A pause keeps the count of repetitions to go; every other end leaves none.
  if (!player_.IsPlaying && player_.RemainingLoops >= 1) pausedMacroText_ = macroText;
}

std::string MacroHotkeys::UserScriptText() { return keptScript_ ? *keptScript_ : editor_.EditorText(); }

}  // namespace tapwright
