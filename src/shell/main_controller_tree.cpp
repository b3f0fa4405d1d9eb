// The macro tree: built from the Macro folder, its clicks, double-clicks and pop-up menu.
#include "files/macro_file.h"
#include "settings/program_paths.h"
#include "shell/main_controller.h"

namespace tapwright {
namespace {

constexpr std::int32_t kShellDelete = 3;

}  // namespace

void MainController::RebuildMacroTree() {
  treeNodes_ =
      BuildMacroTree(platform_.files, platform_.codec, MacroTreeFolderFor(programFolder_), flags_.treeIcon);
  view_.ShowMacroTree(treeNodes_, flags_.treeIcon);
}

void MainController::OnTreeMouseUp(TreeMouseButton button, std::int32_t yTwips) {
  // The tree's clicks arrive after the tree has handled them; one that comes under a modal window (the
  // message of the click before it) waits for nothing and does nothing.
  if (ModalOpen()) return;
  const std::optional<std::int32_t> node = TreeRowAt(yTwips);
  if (!node) return;
  view_.SelectMacroTreeNode(*node);
  if (button == TreeMouseButton::kRight) {
    view_.PopUpTreeMenu();
    return;
  }
  const std::string path = MacroTreeDiskPath(treeNodes_, MacroTreeFolderFor(programFolder_), *node);
  const PathKind kind = platform_.files.GetPathKind(path);
  // Only a file that gives text becomes current: an overwrite save must not put an empty text over a
  // picture or a file the system would not let us read.
  if (kind == PathKind::kFile) {
    files_->OpenIntoEditor(path);
  } else if (kind == PathKind::kMissing) {
    ReportVanishedTreeEntry(path);
  }
}

void MainController::OnTreeDoubleClick(std::int32_t yTwips) {
  // The tree is disabled while a playback or a recording runs; a double-click that got through still
  // starts none and leaves the editor as it is.
  if (Player().IsPlaying || Recording() || ModalOpen()) return;
  const std::optional<std::int32_t> node = TreeRowAt(yTwips);
  if (!node) return;
  const std::string path = MacroTreeDiskPath(treeNodes_, MacroTreeFolderFor(programFolder_), *node);
  const PathKind kind = platform_.files.GetPathKind(path);
  if (kind == PathKind::kMissing) ReportVanishedTreeEntry(path);
  if (kind != PathKind::kFile) return;
  // The click before has told the user of a file that gives no text; there is nothing to play then.
  const MacroFileText read = ReadMacroFileText(platform_.files, platform_.codec, path);
  if (read.status != MacroReadStatus::kRead) return;
  view_.SetEditorText(read.text);
  macroHotkeys_.ForgetPaused();
  playback_.Play();
}

void MainController::OnTreeMenuItem(TreeMenuItem item) {
  const std::string macroFolder = MacroTreeFolderFor(programFolder_);
  if (item == TreeMenuItem::kOpenMacroFolder) {
    if (platform_.files.GetPathKind(macroDir_) != PathKind::kMissing) {
      platform_.processes.StartProgram("explorer.exe " + macroFolder + ",/e");
    }
    return;
  }
  const std::optional<std::int32_t> node = view_.SelectedMacroTreeNode();
  if (!node || static_cast<std::size_t>(*node) >= treeNodes_.size()) return;
  const std::string path = MacroTreeDiskPath(treeNodes_, macroFolder, *node);
  if (item == TreeMenuItem::kCopyFullPath) {
    platform_.clipboard.SetClipboardText(path);
    return;
  }
  // The shell asks the user first; whatever the answer, the tree shows the folder as it now is.
  if (platform_.files.GetPathKind(path) != PathKind::kMissing) {
    const ModalWindowScope modal(*this);
    platform_.dialogs.ShellFileOperation(view_.MainWindowHandle(), path, "", kShellDelete);
  }
  RebuildMacroTree();
}

void MainController::ReportVanishedTreeEntry(const std::string& path) {
  // Rebuilt first, so the user sees the folder as it now is behind the message.
  RebuildMacroTree();
  ShowWarning("見つかりません。\r\n" + path + "\r\nマクロの一覧を作り直しました。");
}

std::optional<std::int32_t> MainController::TreeRowAt(std::int32_t yTwips) {
  std::optional<std::int32_t> node =
      MacroTreeRowAt(yTwips, [this](std::int32_t x, std::int32_t y) { return view_.MacroTreeNodeAt(x, y); });
  if (node && static_cast<std::size_t>(*node) >= treeNodes_.size()) return std::nullopt;
  return node;
}

}  // namespace tapwright
