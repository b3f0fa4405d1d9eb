#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "editing/editor_place.h"

namespace tapwright {

// What the program's features need of the script editor: its text, the caret and selection, and its lock.
class EditorPort {
 public:
  virtual ~EditorPort() = default;
  virtual std::string EditorText() = 0;
  virtual void SetEditorText(std::string_view text) = 0;
  // Replaces the selection, or inserts at the caret, as one undoable edit.
  virtual void InsertEditorText(std::string_view text) = 0;
  // Puts the caret at the end of the text and inserts there, as one undoable edit; a locked editor takes it.
  virtual void AppendEditorText(std::string_view text) = 0;
  virtual void FocusEditor() = 0;
  // Focuses the editor and selects the 0-based line with its line break.
  virtual void SelectEditorLine(std::int32_t line) = 0;
  // The selection and scroll, to be put back over the same text after it was replaced for a while.
  virtual EditorPlace GetEditorPlace() = 0;
  virtual void SetEditorPlace(const EditorPlace& place) = 0;
  // A locked editor refuses the user's edits; the program's own still go in.
  virtual void SetEditorLocked(bool locked) = 0;
};

}  // namespace tapwright
