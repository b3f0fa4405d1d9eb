#include "library/macro_file_commands.h"

#include "library/dialog_filters.h"
#include "library/save_dialog.h"
#include "settings/setting_keys.h"
#include "text/utf8_text.h"

namespace tapwright {
namespace {

constexpr std::string_view kSaveAsTitle = "名前を付けて保存";
constexpr std::string_view kOpenTitle = "ファイルを開く";

bool IsMacroFileName(std::string_view path) {
  // Lower-casing lets MACRO.TPW count; a.txt.bak is judged by "bak" and does not.
  const std::string extension = ToLowerText(GetExtension(path));
  return extension == "txt" || extension == "tpw";
}

// A file dialog's time on the screen, told to the view.
class FileDialogScope {
 public:
  explicit FileDialogScope(MacroEditorView& view) : view_(view) { view_.OnModalWindow(true); }
  ~FileDialogScope() { view_.OnModalWindow(false); }
  FileDialogScope(const FileDialogScope&) = delete;
  FileDialogScope& operator=(const FileDialogScope&) = delete;

 private:
  MacroEditorView& view_;
};

std::string Utf8Notice(const Cp932Misfit& misfit) {
  return "Shift-JIS で保存できない文字「" + misfit.character + "」(" + std::to_string(misfit.line) + " 行 " +
         std::to_string(misfit.column) + " 桁) があるため、UTF-8 で保存しました。";
}

}  // namespace

// All four arguments are kept as references, so they must outlive this object.
MacroFileCommands::MacroFileCommands(Platform& platform, const SettingsFile& settings, MacroEditorView& view,
                                     const std::string& macroDir)
    : platform_(platform), settings_(settings), view_(view), macroDir_(macroDir) {}

void MacroFileCommands::SetCurrentFile(std::string path, std::optional<std::string> savedText) {
  CurrentFile_ = std::move(path);
  savedText_ = std::move(savedText);
  if (onCurrentFileChanged) onCurrentFileChanged();
}

bool MacroFileCommands::Unsaved(std::string_view text) const {
  if (!savedText_) return !text.empty();
  return !MatchesMacroFileText(text, *savedText_);
}

MacroReadStatus MacroFileCommands::LoadIntoEditor(std::string_view path) {
  const MacroFileText read = ReadMacroFileText(platform_.files, platform_.codec, path);
  view_.SetEditorText(read.text);
  return read.status;
}

void MacroFileCommands::OpenIntoEditor(const std::string& path) {
  if (EditorHeld()) return;
  MacroFileText read = ReadMacroFileText(platform_.files, platform_.codec, path);
  if (read.status != MacroReadStatus::kRead) {
    view_.ShowWarning(MacroReadFailureText(read.status, path));
    return;
  }
  view_.SetEditorText(read.text);
  SetCurrentFile(path, std::move(read.text));
}

MacroWriteOutcome MacroFileCommands::Write(std::string_view path, std::string_view text) {
  MacroWriteOutcome outcome = WriteMacroFile(platform_.files, platform_.codec, path, text);
  if (!outcome.succeeded) {
    view_.ShowWarning("マクロを保存できませんでした。\r\n" + std::string(path) + "\r\n" + outcome.reason);
  }
  return outcome;
}

bool MacroFileCommands::WriteText(std::string_view path, std::string_view text) {
  return Write(path, text).succeeded;
}

bool MacroFileCommands::Save(const std::string& path) {
  const std::string text = view_.EditorText();
  const MacroWriteOutcome outcome = Write(path, text);
  if (outcome.madeUtf8By) view_.ShowNotice(Utf8Notice(*outcome.madeUtf8By));
  if (outcome.succeeded) SetCurrentFile(path, StoredMacroText(text));
  return outcome.succeeded;
}

void MacroFileCommands::Clear() {
  if (EditorHeld()) return;
  view_.SetEditorText("");
  view_.FocusEditor();
  SetCurrentFile("", std::nullopt);
}

void MacroFileCommands::SaveAs() {
  const std::int32_t linkage = settings_.Read(setting::kLinkage);
  std::string path;
  {
    // With the question whether to replace a file, which the dialog asks.
    const FileDialogScope dialog(view_);
    path = ShowSaveDialog(platform_.dialogs, view_.OwnerWindow(), kSaveAsTitle, SaveAsFilter(linkage), 1,
                          macroDir_);
  }
  if (!path.empty()) Save(path);
  view_.RebuildMacroTree();
}

void MacroFileCommands::Open() {
  if (EditorHeld()) return;
  std::string path;
  {
    const FileDialogScope dialog(view_);
    path = platform_.dialogs.ShowOpenDialog(view_.OwnerWindow(), kOpenTitle, OpenFilter(), 1, macroDir_);
  }
  if (!path.empty()) OpenIntoEditor(path);
}

bool MacroFileCommands::OverwriteSave() {
  if (CurrentFile_.empty()) return false;
  if (view_.ConfirmOkCancel("上書き保存しますか？\r\n" + CurrentFile_)) Save(CurrentFile_);
  // Also true when the user declined or the write failed: the result tells that there was a
  // current file, not that it was saved.
  return true;
}

void MacroFileCommands::Drop(const std::vector<std::string>& files, const std::optional<std::string>& text) {
  if (EditorHeld()) return;
  if (!files.empty()) {
    const std::string& first = files.front();
    if (platform_.files.GetPathKind(first) != PathKind::kFolder && IsMacroFileName(first)) {
      OpenIntoEditor(first);
    } else {
      view_.InsertEditorText(first);
    }
    return;
  }
  if (text) view_.InsertEditorText(*text);
}

}  // namespace tapwright
