#pragma once
#include <windows.h>
#include <ole2.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "editing/editor_drop.h"
#include "editing/editor_place.h"
#include "editing/line_marks.h"
#include "editing/line_selection.h"
#include "editing/win32/editor_font.h"
#include "editing/win32/editor_view.h"
#include "platform/shift_state.h"
#include "platform/win32/com_object.h"
#include "platform/win32/ui/bound_window.h"
#include "platform/win32/ui/unique_handle.h"

namespace tapwright {

class EditorDropTarget;

// Mouse buttons as the events report them; the shift keys come as kShiftState* bits.
inline constexpr int kButtonLeft = 1;
inline constexpr int kButtonRight = 2;
inline constexpr int kButtonMiddle = 4;

// What the script editor tells its owner. Any member may be left empty.
struct EditorEvents {
  // Over the text box; x and y in its client pixels. For a move, button is the set of buttons held.
  std::function<void(int button, int shift, int x, int y)> onMouseMove;
  std::function<void(int button, int shift, int x, int y)> onMouseDown;
  std::function<void(int button, int shift, int x, int y)> onMouseUp;
  // Over the line-number gutter and the ruler, after the editor's own line selection; y is relative to the
  // top of the text box.
  std::function<void(int button, int shift, int x, int y)> onLineMouseMove;
  std::function<void(int button, int shift, int x, int y)> onLineMouseDown;
  std::function<void(int button, int shift, int x, int y)> onLineMouseUp;
  // A key went down in the text box, after the editor's own handling (Ctrl+A selects all).
  std::function<void(int keyCode, int shift)> onKeyDown;
  // A character was typed; set keyAscii to 0 to drop it. A Tab has already been inserted when this is raised.
  std::function<void(int& keyAscii)> onKeyPress;
  std::function<void(int keyCode, int shift)> onKeyUp;
  // Files or a text were dropped on the editor.
  std::function<void(const EditorDrop&)> onDrop;
  // The text changed, by the user or by the program.
  std::function<void()> onChange;
  // The caret moved to another 0-based line, or the text changed under it.
  std::function<void(std::int32_t line)> onCaretLine;
};

// The script editor `usrText`: a text box with a line-number gutter on its left, a column ruler above it and
// markers of the caret's line and column. Positions are characters of the UTF-8 text, a character outside the
// BMP being one; ruler columns are display cells, a full-width character taking two.
//
// While it is locked, nothing a user does changes the text (typing, Tab, pasting, cutting, undoing, drops);
// the program's own calls still do.
//
// Drag and drop goes through OLE: the thread that creates the editor must have called OleInitialize.
class ScriptEditor {
 public:
  ScriptEditor();
  ~ScriptEditor();
  ScriptEditor(const ScriptEditor&) = delete;
  ScriptEditor& operator=(const ScriptEditor&) = delete;

  // Creates the editor as a child window of parent, in its client coordinates; false when that failed.
  bool Create(HWND parent, int controlId, int x, int y, int width, int height);
  HWND Window() const { return window_.get(); }
  HWND hText() const { return text_; }
  HWND hWndText() const { return text_; }

  EditorEvents events;

  std::string Text() const;
  // Sets the text as the text box's property does: nothing to undo.
  void SetText(std::string_view text);
  // Replaces the whole text as one undoable edit, so Ctrl+Z brings the previous one back.
  void ReplaceText(std::string_view text);
  // Characters of the text.
  std::int32_t TextLength() const;
  // Replaces the selection (inserts at the caret when nothing is selected) as one undoable edit.
  void AddText(std::string_view text);
  // Replaces `length` characters from `start`, as one undoable edit or as the program's own edit with nothing
  // to undo afterwards; the caret ends after the text.
  void ReplaceRange(std::int32_t start, std::int32_t length, std::string_view text, bool undoable);
  void SelectAll();
  // Puts the caret after the last character without reading the text: the way to append to a long text.
  void CaretToEnd();

  std::int32_t SelStart() const;
  std::int32_t SelLength() const;
  // Moves the caret there, with nothing selected, and scrolls it into view.
  void SetSelStart(std::int32_t start);
  // Selects that many characters from SelStart.
  void SetSelLength(std::int32_t length);
  std::string SelText() const;
  void SetSelText(std::string_view text);

  // Caret to the start of a 1-based line; nothing for a line < 1 or past the last line.
  void sJumpLine(std::int32_t line);
  // Selects the 0-based line with its line break, scrolls it into view and gives the editor the focus.
  void SelectLine(std::int32_t line);
  // The selection and the scroll, and putting them back over the same text.
  EditorPlace Place() const;
  void SetPlace(const EditorPlace& place);

  bool Locked() const;
  void SetLocked(bool locked);
  void SetEnabled(bool enabled);
  // 0: line numbers and ruler, 1: line numbers only, 2: neither; other values are ignored.
  std::int32_t Mode() const { return mode_; }
  void SetMode(std::int32_t mode);
  std::int32_t FontSize() const { return fontSize_; }
  // Sizes from 1 to 144 points; others are ignored.
  void SetFontSize(std::int32_t points);
  // The face the editor shows its text in (UTF-8).
  const std::string& FontFace() const { return font_->face(); }
  bool UnderLine() const { return underLine_; }
  void SetUnderLine(bool underLine);
  void Focus();
  void Move(int x, int y, int width, int height);

  // The marks of the gutter, in line order; shown also when the line numbers are off, in a narrow strip.
  void SetLineMarks(std::vector<LineMark> marks);
  const std::vector<LineMark>& LineMarks() const { return marks_; }

  // The drop target that OLE calls for drops on the editor.
  IDropTarget* DropTarget() const;

 private:
  template <typename Owner>
  friend LRESULT CALLBACK BoundWindowProcedure(HWND, UINT, WPARAM, LPARAM) noexcept;
  friend class ReplacedWindowProcedure<ScriptEditor>;

  LRESULT HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT HandleReplacedMessage(HWND text, UINT message, WPARAM wParam, LPARAM lParam);
  // The text box's own window procedure.
  LRESULT CallText(UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT HandleText(UINT message, WPARAM wParam, LPARAM lParam);
  bool HandleTextKey(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
  void HandleSurfaceMouse(UINT message, WPARAM wParam, LPARAM lParam);
  void HandleTextMouse(UINT message, WPARAM wParam, LPARAM lParam);
  void RaiseDrop(const EditorDrop& drop);

  int Scale(int pixels) const;
  void MakeFont();
  // A font for the size and the DPI, given to the text box; then the layout.
  void ChangeFont();
  void Layout();
  // Measures what the surface shows and repaints the parts that changed. After a horizontal scroll, which the
  // cheap check cannot see, with scrolled set.
  void Refresh(bool scrolled = false);
  void PlaceUnderLine();
  // onCaretLine, when the caret's line is another than last time.
  void RaiseCaretLine();
  void Paint();

  // Changes the text by `change`, from the 0-based line firstChangedLine on, with the text box unable to
  // draw, then repaints what changed once, before it returns. Wine draws a scroll bar of the box each time
  // the box sets it, up to four times for one appended line, and that drawing costs far more than the change.
  void ChangeText(std::int32_t firstChangedLine, const std::function<void()>& change);

  LineSpan SpanOfLine(std::int32_t line) const;
  // In UTF-16 units; scrolls the caret into view.
  void Select(std::int64_t startUnit, std::int64_t endUnit, bool caretAtStart);
  // The first `count` UTF-16 units of the text.
  std::wstring Units(std::size_t count) const;
  std::size_t UnitLength() const;

  UniqueWindow window_;
  HWND text_ = nullptr;
  HWND underLineBar_ = nullptr;
  ReplacedWindowProcedure<ScriptEditor> textProcedure_;
  std::unique_ptr<EditorFont> font_;
  ComRef<EditorDropTarget> dropTarget_;
  bool dropRegistered_ = false;
  int dpi_ = 96;
  std::int32_t mode_ = 0;
  std::int32_t fontSize_ = 9;
  bool underLine_ = false;
  int gutterWidth_ = 0;
  // Where the text box sits in the surface.
  RECT textRect_{};
  EditorView shown_;
  ViewKey shownKey_;
  RECT underLineShown_{};
  LineSelection lineSelection_;
  bool selectingLines_ = false;
  std::int32_t anchorLine_ = 0;
  // Set while the editor changes the text itself and measures once afterwards.
  bool changing_ = false;
  std::vector<LineMark> marks_;
  // The caret's line as onCaretLine last gave it.
  std::int32_t caretLine_ = -1;
};

}  // namespace tapwright
