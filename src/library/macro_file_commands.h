#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "files/macro_file.h"
#include "library/macro_editor_view.h"
#include "platform/platform.h"
#include "settings/settings_file.h"

namespace tapwright {

// The editor's text in and out of macro files: the Clear, Save and Open buttons, the overwrite save and
// what is dropped on the editor. Keeps the current file and what it held when it was loaded or saved.
class MacroFileCommands {
 public:
  MacroFileCommands(Platform& platform, const SettingsFile& settings, MacroEditorView& view,
                    const std::string& macroDir);

  // While it answers true, the commands that would put another text in the editor (Clear, Open, a drop)
  // do nothing: a recording, a playback or rapid fire holds the editor.
  std::function<bool()> editorHeld;
  // CurrentFile, or what it is known to hold, changed: a load, a save, a clear.
  std::function<void()> onCurrentFileChanged;

  const std::string& CurrentFile() const { return CurrentFile_; }
  // savedText is what the file is known to hold, as ReadMacroFileText gives it; nothing when the text
  // came from no file. A start-up macro's text is known without becoming the current file.
  void SetCurrentFile(std::string path, std::optional<std::string> savedText = std::nullopt);
  // The text is not what the file it came from holds (nor what saving it would make of it), or it came
  // from none and is not empty: nothing else keeps it.
  bool Unsaved(std::string_view text) const;

  // For a load that is played or starts the program: the editor gets the file's text, or an empty text when
  // the file gives none, so nothing that was in the editor plays in its place. Says nothing to the user;
  // CurrentFile stays.
  MacroReadStatus LoadIntoEditor(std::string_view path);
  // Writes text as a macro file. False when the file could not be written, after telling the user where and
  // why; the editor and CurrentFile stay as they were. Tells nothing of the encoding, as nobody may be there
  // to read it.
  bool WriteText(std::string_view path, std::string_view text);

  void Clear();
  void SaveAs();
  // A file that gives no text is named in a warning; the editor and CurrentFile stay.
  void Open();
  // As Open does with the file chosen: the editor gets its text and it becomes the current file.
  void OpenIntoEditor(const std::string& path);
  // False when there is no current file, so the caller presses the Save button instead.
  bool OverwriteSave();
  // Only the first file counts: a macro file is opened as Open opens it, any other path is typed in at
  // the caret.
  void Drop(const std::vector<std::string>& files, const std::optional<std::string>& text);

 private:
  MacroWriteOutcome Write(std::string_view path, std::string_view text);
  // A save the user asked for, who is told when the file had to become UTF-8.
  bool Save(const std::string& path);

  bool EditorHeld() const { return editorHeld && editorHeld(); }

  Platform& platform_;
  const SettingsFile& settings_;
  MacroEditorView& view_;
  // MacroDir of the main window, which is fixed only after the command line has been handled.
  const std::string& macroDir_;
  std::string CurrentFile_;
  std::optional<std::string> savedText_;
};

}  // namespace tapwright
