#pragma once
#include <string>
#include <string_view>

#include "platform/window_handle.h"

namespace tapwright {

// What the file commands need of the main window around the editor.
class MacroEditorView {
 public:
  virtual ~MacroEditorView() = default;
  virtual std::string EditorText() = 0;
  virtual void SetEditorText(std::string_view text) = 0;
  // Replaces the selection, or inserts at the caret, as one undoable edit.
  virtual void InsertEditorText(std::string_view text) = 0;
  virtual void FocusEditor() = 0;
  // The window that owns the dialogs and message boxes.
  virtual WindowHandle OwnerWindow() = 0;
  // A question with OK and Cancel under the program's title; true for OK.
  virtual bool ConfirmOkCancel(std::string_view text) = 0;
  virtual void ShowWarning(std::string_view text) = 0;
  // A message with OK only, for something the user should know that went well.
  virtual void ShowNotice(std::string_view text) = 0;
  // Clears the macro tree and fills it again from the macro folder.
  virtual void RebuildMacroTree() = 0;
  // A file dialog of the main window opens, or closes.
  virtual void OnModalWindow(bool open) = 0;
};

}  // namespace tapwright
