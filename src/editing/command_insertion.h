#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "editing/capture_mode.h"
#include "editing/command_menu_items.h"
#include "editing/line_insertion.h"
#include "platform/file_dialogs.h"
#include "platform/processes.h"
#include "platform/window_handle.h"

namespace tapwright {

// What the command menu needs of the script editor and of the window it sits in. Positions count characters.
class CommandInsertionPort {
 public:
  virtual ~CommandInsertionPort() = default;
  // A playback, a recording or rapid fire runs and owns the editor.
  virtual bool EditorLocked() = 0;
  virtual std::string EditorText() = 0;
  // The whole text, as one undoable edit.
  virtual void ReplaceEditorText(std::string_view text) = 0;
  // Makes the edit as one undoable edit; the caret ends after its text.
  virtual void ReplaceRange(const TextEdit& edit) = 0;
  virtual std::int32_t SelStart() = 0;
  virtual std::int32_t SelLength() = 0;
  // The text the user typed; nothing when the box was cancelled.
  virtual std::optional<std::string> InputBox(std::string_view title, std::string_view prompt) = 0;
  virtual bool ConfirmOkCancel(std::string_view text) = 0;
  // The window the dialogs are modal to.
  virtual WindowHandle DialogOwner() = 0;
};

// What a click on an item of the command menu does: insert script lines into the editor, build them from a
// dialog's answer, wrap the selected lines in a repeat block, strip the wait lines, or open the capture tool.
// What it inserts always stands on lines of its own (OwnLinesEdit). While the editor is locked every item
// does nothing: the running playback or recording owns the text.
class CommandInsertion {
 public:
  CommandInsertion(CommandInsertionPort& port, FileDialogs& dialogs, Processes& processes);

  // Shows the capture tool in that mode, modal to the main window; the tool inserts its lines itself.
  std::function<void(CaptureMode)> onCapture;

  // False for an id that names no item.
  bool OnItem(CommandItemId id);

 private:
  void InsertLines(std::string_view lines);
  void OnFlowItem(FlowItem item);
  void OnCommandItem(std::int32_t index);
  void InsertRepeatBlock();
  void InsertChosenPath(std::string_view prefix, const std::string& path);
  void RemoveWaitLines();

  CommandInsertionPort& port_;
  FileDialogs& dialogs_;
  Processes& processes_;
};

// The text without its wait lines: every CR LF piece whose trimmed text is a number of at least two
// characters goes; every other piece stays as it was, followed by CR LF.
std::string WithoutWaitLines(std::string_view text);

}  // namespace tapwright
