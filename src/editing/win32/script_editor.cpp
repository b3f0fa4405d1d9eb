#include "editing/win32/script_editor.h"

#include <shellapi.h>
#include <windowsx.h>

#include <algorithm>

#include "editing/editor_geometry.h"
#include "editing/win32/editor_drop_target.h"
#include "editing/win32/editor_paint.h"
#include "editing/win32/utf16_positions.h"
#include "platform/win32/ui/gdi_object.h"
#include "platform/win32/ui/held_keys.h"
#include "platform/win32/ui/window_class.h"
#include "platform/win32/ui/window_dpi.h"
#include "platform/win32/wide_text.h"

namespace tapwright {
namespace {

constexpr wchar_t kClassName[] = L"TapwrightScriptEditor";
constexpr wchar_t kUnderLineClassName[] = L"TapwrightScriptEditorUnderLine";
// Sizes at 96 dpi: the gutter at its narrowest and the ruler band.
constexpr int kGutterWidth = 40;
constexpr int kRulerHeight = 16;
// The strip before the text that holds the lines' marks while the line numbers are off.
constexpr int kMarkStripWidth = 8;

HINSTANCE Instance() { return GetModuleHandleW(nullptr); }

bool RegisterClasses(WNDPROC procedure) {
  // The surface paints all of itself.
  return RegisterWindowClass(Instance(), kClassName, procedure, IDC_ARROW, nullptr) &&
         // The line under the caret's line: a bar in the window-text colour that lies over the text box.
         RegisterWindowClass(Instance(), kUnderLineClassName, DefWindowProcW, nullptr,
                             reinterpret_cast<HBRUSH>(COLOR_WINDOWTEXT + 1));
}

// Several buttons may be held at once, so this returns a combination of flags, where ButtonOf
// names the single button that changed.
int ButtonsHeld(WPARAM keys) {
  return ((keys & MK_LBUTTON) ? kButtonLeft : 0) | ((keys & MK_RBUTTON) ? kButtonRight : 0) |
         ((keys & MK_MBUTTON) ? kButtonMiddle : 0);
}

// The button of a press or release message; 0 for any other message.
int ButtonOf(UINT message) {
  switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP: return kButtonLeft;
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP: return kButtonRight;
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP: return kButtonMiddle;
    default: return 0;
  }
}

bool IsMouseMessage(UINT message) { return message == WM_MOUSEMOVE || ButtonOf(message) != 0; }
bool IsPress(UINT message) {
  return message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN || message == WM_MBUTTONDOWN;
}

// An empty callback is skipped. Variables are forwarded as references, so a callback that takes
// one by reference can change the caller's value.
template <typename... Args, typename Callback>
void Raise(const Callback& callback, Args&&... args) {
  if (callback) callback(std::forward<Args>(args)...);
}

}  // namespace

ScriptEditor::ScriptEditor() = default;

ScriptEditor::~ScriptEditor() {
  // The window goes first, while everything its last messages use is still here.
  window_.Reset();
  if (dropTarget_) dropTarget_->Disconnect();
}

bool ScriptEditor::Create(HWND parent, int controlId, int x, int y, int width, int height) {
  if (window_.get() != nullptr || !RegisterClasses(BoundWindowProcedure<ScriptEditor>)) return false;
  CreateWindowExW(WS_EX_CLIENTEDGE | WS_EX_ACCEPTFILES | WS_EX_CONTROLPARENT, kClassName, L"",
                  WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, x, y, width, height, parent,
                  reinterpret_cast<HMENU>(static_cast<INT_PTR>(controlId)), Instance(), this);
  return window_.get() != nullptr && text_ != nullptr;
}

LRESULT ScriptEditor::HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) window_.Reset(window);
  return Handle(message, wParam, lParam);
}

LRESULT ScriptEditor::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE: {
      dpi_ = WindowDpi(window_.get());
      MakeFont();
      // Made before the text box, so it lies above it.
      underLineBar_ = CreateWindowExW(0, kUnderLineClassName, L"", WS_CHILD, 0, 0, 0, 0, window_.get(),
                                      nullptr, Instance(), nullptr);
      text_ = CreateWindowExW(WS_EX_ACCEPTFILES, L"Edit", L"",
                              WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_TABSTOP | WS_VSCROLL | WS_HSCROLL |
                                  ES_MULTILINE | ES_AUTOVSCROLL | ES_AUTOHSCROLL | ES_WANTRETURN,
                              0, 0, 0, 0, window_.get(), nullptr, Instance(), nullptr);
      if (text_ == nullptr) return -1;
      // No limit: a long recording must never be cut.
      SendMessageW(text_, EM_SETLIMITTEXT, 0, 0);
      SendMessageW(text_, WM_SETFONT, reinterpret_cast<WPARAM>(font_->text()), FALSE);
      // Every message of the text box passes the editor first, so the cheap replacement rather than a
      // subclass.
      if (!textProcedure_.Install(text_, this)) return -1;
      dropTarget_ = ComRef<EditorDropTarget>(new EditorDropTarget(
          [this](const EditorDrop& drop) { RaiseDrop(drop); }, [this] { return !Locked(); }));
      // Fails when the thread has not called OleInitialize; WM_DROPFILES still brings files then.
      dropRegistered_ = RegisterDragDrop(window_.get(), dropTarget_.get()) == S_OK;
      if (dropRegistered_) RegisterDragDrop(text_, dropTarget_.get());
      Layout();
      return 0;
    }
    case WM_SIZE: Layout(); return 0;
    case WM_DPICHANGED_AFTERPARENT:
      // Moved to a monitor of another scale: the font, the gutter and the ruler follow.
      if (const int dpi = WindowDpi(window_.get()); dpi != dpi_ && text_ != nullptr) {
        dpi_ = dpi;
        ChangeFont();
      }
      return 0;
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: Paint(); return 0;
    case WM_COMMAND:
      if (reinterpret_cast<HWND>(lParam) == text_) {
        Refresh(HIWORD(wParam) == EN_HSCROLL);
        if (HIWORD(wParam) == EN_CHANGE) Raise(events.onChange);
      }
      return 0;
    case WM_CTLCOLORSTATIC:
      // A locked (read-only) text box keeps the look of an open one.
      if (reinterpret_cast<HWND>(lParam) == text_) {
        const auto dc = reinterpret_cast<HDC>(wParam);
        SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
        SetBkColor(dc, GetSysColor(COLOR_WINDOW));
        return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_WINDOW));
      }
      break;
    case WM_DROPFILES: {
      const auto drop = reinterpret_cast<HDROP>(wParam);
      const EditorDrop files = DropOfFiles(drop);
      DragFinish(drop);
      RaiseDrop(files);
      return 0;
    }
    case WM_SETFOCUS: SetFocus(text_); return 0;
    // A multi-line Edit that takes part in dialog keys asks its parent to close on Esc. The editor is never
    // closed: it ends with the window that holds it.
    case WM_CLOSE: return 0;
    case WM_DESTROY:
      if (dropRegistered_) {
        RevokeDragDrop(text_);
        RevokeDragDrop(window_.get());
        dropRegistered_ = false;
      }
      return 0;
    case WM_NCDESTROY:
      window_.Release();
      text_ = nullptr;
      underLineBar_ = nullptr;
      break;
    default:
      if (IsMouseMessage(message)) {
        HandleSurfaceMouse(message, wParam, lParam);
        return 0;
      }
      break;
  }
  return DefWindowProcW(window_.get(), message, wParam, lParam);
}

LRESULT ScriptEditor::HandleReplacedMessage(HWND, UINT message, WPARAM wParam, LPARAM lParam) {
  return HandleText(message, wParam, lParam);
}

// Goes straight to the control's previous procedure. A SendMessageW to text_ would come back into
// HandleText.
LRESULT ScriptEditor::CallText(UINT message, WPARAM wParam, LPARAM lParam) {
  return textProcedure_.CallPrevious(message, wParam, lParam);
}

LRESULT ScriptEditor::HandleText(UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT result = 0;
  if (HandleTextKey(message, wParam, lParam, result)) return result;
  switch (message) {
    case WM_GETDLGCODE: {
      // Coming in by Tab keeps the caret and the selection as they were: no select-all of the script.
      const LRESULT code = CallText(message, wParam, lParam) & ~DLGC_HASSETSEL;
      // Tab is typed into the script; Ctrl+Tab and Ctrl+Shift+Tab move the focus on, as in a dialog.
      const auto* key = reinterpret_cast<const MSG*>(lParam);
      if (key != nullptr && key->message == WM_KEYDOWN && key->wParam == VK_TAB && IsKeyHeld(VK_CONTROL))
        return code & ~(DLGC_WANTTAB | DLGC_WANTALLKEYS | DLGC_WANTMESSAGE);
      return code | DLGC_WANTTAB | DLGC_WANTALLKEYS;
    }
    case WM_DROPFILES: return Handle(message, wParam, lParam);
    case WM_PASTE:
    case WM_CLEAR:
    case WM_UNDO:
    case EM_UNDO:
      // A locked text changes only through the program's own calls.
      if (Locked()) return 0;
      break;
    case WM_CUT:
      if (Locked()) return CallText(WM_COPY, 0, 0);
      break;
    default: break;
  }
  result = CallText(message, wParam, lParam);
  switch (message) {
    case WM_HSCROLL:
    case WM_MOUSEHWHEEL:
    case EM_LINESCROLL:
    case EM_SCROLL:
    case EM_SCROLLCARET:
    case WM_TIMER: Refresh(true); break;
    case WM_PAINT:
    case WM_VSCROLL:
    case WM_MOUSEWHEEL:
    case WM_SIZE:
    case WM_SETTEXT:
    case EM_REPLACESEL:
    case EM_SETSEL:
    case EM_UNDO:
    case WM_UNDO:
    case WM_CUT:
    case WM_PASTE:
    case WM_CLEAR: Refresh(); break;
    default:
      if (IsMouseMessage(message)) HandleTextMouse(message, wParam, lParam);
      break;
  }
  return result;
}

bool ScriptEditor::HandleTextKey(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  switch (message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN: {
      const int keyCode = static_cast<int>(wParam);
      const int shift = HeldShiftState();
      // Ctrl with A is the editor's: Ctrl alone selects all, any other modifier with it nothing.
      if (keyCode == 'A' && (shift & kShiftStateCtrl) != 0) {
        if (shift == kShiftStateCtrl) SelectAll();
      } else {
        result = CallText(message, wParam, lParam);
      }
      Refresh();
      Raise(events.onKeyDown, keyCode, shift);
      return true;
    }
    case WM_CHAR: {
      int keyAscii = static_cast<int>(wParam);
      const bool tab = keyAscii == '\t';
      if (tab && !Locked()) AddText("\t");
      Raise(events.onKeyPress, keyAscii);
      // The tab is in already, and Ctrl+A's character is the select-all the key down handled.
      if (!tab && keyAscii != 0 && keyAscii != 0x01) {
        result = CallText(message, static_cast<WPARAM>(keyAscii), lParam);
      }
      Refresh();
      return true;
    }
    case WM_KEYUP:
    case WM_SYSKEYUP:
      result = CallText(message, wParam, lParam);
      Refresh();
      Raise(events.onKeyUp, static_cast<int>(wParam), HeldShiftState());
      return true;
    default: return false;
  }
}

void ScriptEditor::HandleTextMouse(UINT message, WPARAM wParam, LPARAM lParam) {
  const int x = GET_X_LPARAM(lParam);
  const int y = GET_Y_LPARAM(lParam);
  const int shift = HeldShiftState();
  if (message == WM_MOUSEMOVE) {
    if (ButtonsHeld(wParam) != 0) Refresh();
    Raise(events.onMouseMove, ButtonsHeld(wParam), shift, x, y);
    return;
  }
  Refresh();
  Raise(IsPress(message) ? events.onMouseDown : events.onMouseUp, ButtonOf(message), shift, x, y);
}

void ScriptEditor::HandleSurfaceMouse(UINT message, WPARAM wParam, LPARAM lParam) {
  const int x = GET_X_LPARAM(lParam);
  const int yInText = GET_Y_LPARAM(lParam) - textRect_.top;
  const int shift = HeldShiftState();
  const GutterLayout rows = shown_.Gutter();
  const int yInSurface = yInText + textRect_.top;
  const bool overGutter = mode_ != 2 && x < textRect_.left;
  if (IsPress(message)) {
    if (overGutter) {
      SetFocus(text_);
      if (message == WM_LBUTTONDOWN) {
        const std::int32_t line = LineAtY(rows, yInSurface);
        const TextSelection lines = lineSelection_.Begin(line, SpanOfLine(line));
        Select(lines.start, lines.start + lines.length, false);
        selectingLines_ = true;
        anchorLine_ = line;
        SetCapture(window_.get());
      }
      Refresh();
    }
    Raise(events.onLineMouseDown, ButtonOf(message), shift, x, yInText);
    return;
  }
  if (message == WM_MOUSEMOVE) {
    if (selectingLines_ && (wParam & MK_LBUTTON) != 0) {
      const std::int32_t line = LineAtY(rows, yInSurface);
      if (const auto lines = lineSelection_.DragTo(line, SpanOfLine(line)); lines) {
        Select(lines->start, lines->start + lines->length, line < anchorLine_);
        Refresh();
      }
    }
    Raise(events.onLineMouseMove, ButtonsHeld(wParam), shift, x, yInText);
    return;
  }
  if (message == WM_LBUTTONUP && selectingLines_) {
    selectingLines_ = false;
    ReleaseCapture();
  }
  Raise(events.onLineMouseUp, ButtonOf(message), shift, x, yInText);
}

// OLE drops and WM_DROPFILES meet here, so the one test of the lock holds for both.
void ScriptEditor::RaiseDrop(const EditorDrop& drop) {
  if (!Locked()) Raise(events.onDrop, drop);
}

int ScriptEditor::Scale(int pixels) const { return ScaleTo(dpi_, pixels); }

// At 96 dpi the band is 16 pixels high, so the last argument is 10, which stays clear of the ticks
// in the lowest 4.
void ScriptEditor::MakeFont() {
  // The ruler's numbers stay above its short ticks, which take the band's lowest quarter.
  font_ = std::make_unique<EditorFont>(fontSize_, dpi_, Scale(kRulerHeight) * 5 / 8);
}

void ScriptEditor::ChangeFont() {
  // The text box keeps using the old font until it has the new one.
  const std::unique_ptr<EditorFont> old = std::move(font_);
  MakeFont();
  SendMessageW(text_, WM_SETFONT, reinterpret_cast<WPARAM>(font_->text()), TRUE);
  // The gutter's width depends on the font's cell width, so the places are worked out again.
  Layout();
}

void ScriptEditor::Layout() {
  if (text_ == nullptr) return;
  RECT client{};
  GetClientRect(window_.get(), &client);
  const std::int32_t lineCount = static_cast<std::int32_t>(SendMessageW(text_, EM_GETLINECOUNT, 0, 0));
  gutterWidth_ =
      mode_ == 2 ? Scale(kMarkStripWidth) : GutterWidth(Scale(kGutterWidth), lineCount, font_->cellWidth());
  const int top = mode_ == 0 ? Scale(kRulerHeight) : 0;
  textRect_ = {gutterWidth_, top, std::max<LONG>(client.right, gutterWidth_),
               std::max<LONG>(client.bottom, top)};
  SetWindowPos(text_, nullptr, textRect_.left, textRect_.top, textRect_.right - textRect_.left,
               textRect_.bottom - textRect_.top, SWP_NOZORDER | SWP_NOACTIVATE);
  shown_ = {};
  shownKey_ = {};
  InvalidateRect(window_.get(), nullptr, FALSE);
  Refresh();
}

void ScriptEditor::Refresh(bool scrolled) {
  if (text_ == nullptr || font_ == nullptr || changing_) return;
  if (mode_ != 2) {
    const std::int32_t lineCount = static_cast<std::int32_t>(SendMessageW(text_, EM_GETLINECOUNT, 0, 0));
    if (GutterWidth(Scale(kGutterWidth), lineCount, font_->cellWidth()) != gutterWidth_) {
      Layout();
      return;
    }
  }
  RECT client{};
  GetClientRect(window_.get(), &client);
  const SIZE surface{client.right, client.bottom};
  const ViewKey key = KeyOfView(text_, textRect_, surface, mode_);
  if (key == shownKey_ && !scrolled) return;
  shownKey_ = key;
  RaiseCaretLine();
  const EditorView view = MeasureView(text_, textRect_, surface, mode_, *font_);
  if (view == shown_) return;
  if (EditorView::RulerDiffers(view, shown_)) {
    const RECT ruler = view.RulerRect();
    InvalidateRect(window_.get(), &ruler, FALSE);
  }
  if (EditorView::GutterDiffers(view, shown_)) {
    const RECT gutter = view.GutterRect();
    InvalidateRect(window_.get(), &gutter, FALSE);
  }
  shown_ = view;
  PlaceUnderLine();
}

void ScriptEditor::PlaceUnderLine() {
  const int top = shown_.caret.y + shown_.lineHeight;
  const bool visible = underLine_ && shown_.caret.y >= 0 && top < shown_.clientHeight;
  const RECT bar = visible ? RECT{shown_.textLeft, shown_.textTop + top,
                                  shown_.textLeft + std::max(shown_.clientWidth, 0), shown_.textTop + top + 1}
                           : RECT{};
  // Refresh comes here often while typing, so the bar's window is touched only when its place
  // changes.
  if (EqualRect(&bar, &underLineShown_)) return;
  underLineShown_ = bar;
  if (!visible) {
    ShowWindow(underLineBar_, SW_HIDE);
    return;
  }
  SetWindowPos(underLineBar_, HWND_TOP, bar.left, bar.top, bar.right - bar.left, 1,
               SWP_NOACTIVATE | SWP_SHOWWINDOW);
}

void ScriptEditor::Paint() {
  const PaintScope paint(window_.get());
  if (!paint) return;
  const int width = std::max(shown_.surfaceWidth, 1);
  const int height = std::max(shown_.surfaceHeight, 1);
  // Drawn off screen and copied in one go, so nothing flickers.
  const MemoryDc memory(paint.get());
  const GdiObject<HBITMAP> bitmap(CreateCompatibleBitmap(paint.get(), width, height));
  if (!memory || !bitmap) return;
  const SelectedObject selected(memory.get(), bitmap.get());
  PaintSurface(memory.get(), shown_, *font_, marks_);
  const RECT& area = paint.area();
  BitBlt(paint.get(), area.left, area.top, area.right - area.left, area.bottom - area.top, memory.get(),
         area.left, area.top, SRCCOPY);
}

LineSpan ScriptEditor::SpanOfLine(std::int32_t line) const {
  const LRESULT start = SendMessageW(text_, EM_LINEINDEX, static_cast<WPARAM>(line), 0);
  if (start < 0) return {};
  // EM_LINELENGTH takes the index of a character in the line, not the line's number.
  const LRESULT length = SendMessageW(text_, EM_LINELENGTH, static_cast<WPARAM>(start), 0);
  const LRESULT next = SendMessageW(text_, EM_LINEINDEX, static_cast<WPARAM>(line + 1), 0);
  return {start, length, next < 0 ? 0 : next - start - length};
}

void ScriptEditor::Select(std::int64_t startUnit, std::int64_t endUnit, bool caretAtStart) {
  // The text box puts its caret at the second position and scrolls to it.
  if (caretAtStart) {
    SendMessageW(text_, EM_SETSEL, static_cast<WPARAM>(endUnit), static_cast<LPARAM>(startUnit));
  } else {
    SendMessageW(text_, EM_SETSEL, static_cast<WPARAM>(startUnit), static_cast<LPARAM>(endUnit));
  }
  SendMessageW(text_, EM_SCROLLCARET, 0, 0);
}

std::size_t ScriptEditor::UnitLength() const { return static_cast<std::size_t>(GetWindowTextLengthW(text_)); }

// Copies only the first count units, so asking about a place near the start does not copy a long
// script. Units(5) uses a buffer of 6, the last for the terminating null; a count past the end is
// cut to the text's length.
std::wstring ScriptEditor::Units(std::size_t count) const {
  std::wstring units(std::min(count, UnitLength()) + 1, L'\0');
  units.resize(static_cast<std::size_t>(GetWindowTextW(text_, units.data(), static_cast<int>(units.size()))));
  return units;
}

// Public interface.

std::string ScriptEditor::Text() const {
  return text_ == nullptr ? std::string() : WideToUtf8(Units(UnitLength()));
}

void ScriptEditor::ChangeText(std::int32_t firstChangedLine, const std::function<void()>& change) {
  // Turning the drawing back on marks the window visible: a hidden editor is changed as it is.
  const bool shown = (GetWindowLongPtrW(window_.get(), GWL_STYLE) & WS_VISIBLE) != 0;
  const TextBoxPlace before = PlaceOf(text_);
  if (shown) {
    // Turning the drawing off drops what waits to be painted, so that is painted first.
    RedrawWindow(window_.get(), nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    SendMessageW(window_.get(), WM_SETREDRAW, FALSE, 0);
  }
  // The text box notifies several times during one change; measuring once after it is enough.
  changing_ = true;
  change();
  changing_ = false;
  if (shown) {
    SendMessageW(window_.get(), WM_SETREDRAW, TRUE, 0);
    RepaintChange(text_, before, firstChangedLine, font_->lineHeight());
  }
  Refresh(true);
  // The rows that scrolled have moved on the screen already; the line numbers and markers, and the rows
  // drawn anew, are painted with them, not whenever the caller next lets the window paint.
  if (shown) RedrawWindow(window_.get(), nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
}

void ScriptEditor::SetText(std::string_view text) {
  if (text_ == nullptr) return;
  const std::wstring units = Utf8ToWide(text);
  // WM_SETTEXT also clears the control's undo state, so the former text cannot be brought back by
  // undo.
  ChangeText(0, [&] { SetWindowTextW(text_, units.c_str()); });
}

// Unlike SetText, this replaces the whole selected text as an edit that can be undone.
void ScriptEditor::ReplaceText(std::string_view text) {
  if (text_ == nullptr) return;
  const std::wstring units = Utf8ToWide(text);
  ChangeText(0, [&] {
    SendMessageW(text_, EM_SETSEL, 0, -1);
    SendMessageW(text_, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(units.c_str()));
    // The caret at the start, as a text that was set shows.
    Select(0, 0, false);
  });
}

// Counts characters, so the text has to be read: a surrogate pair is two units but one character.
std::int32_t ScriptEditor::TextLength() const {
  return text_ == nullptr ? 0 : static_cast<std::int32_t>(CharactersInUnits(Units(UnitLength())));
}

void ScriptEditor::AddText(std::string_view text) {
  if (text_ == nullptr) return;
  const std::wstring units = Utf8ToWide(text);
  DWORD start = 0;
  SendMessageW(text_, EM_GETSEL, reinterpret_cast<WPARAM>(&start), 0);
  ChangeText(static_cast<std::int32_t>(SendMessageW(text_, EM_LINEFROMCHAR, start, 0)),
             [&] { SendMessageW(text_, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(units.c_str())); });
}

void ScriptEditor::ReplaceRange(std::int32_t start, std::int32_t length, std::string_view text,
                                bool undoable) {
  if (text_ == nullptr) return;
  const std::int64_t first = std::max(start, 0);
  const std::int64_t end = first + std::max(length, 0);
  // The range's characters lie within twice as many units, a character taking one or two.
  const std::wstring before = Units(static_cast<std::size_t>(2 * end));
  const std::size_t startUnit = UnitsOfCharacters(before, first);
  const std::size_t endUnit = UnitsOfCharacters(before, end);
  const std::wstring units = Utf8ToWide(text);
  ChangeText(static_cast<std::int32_t>(SendMessageW(text_, EM_LINEFROMCHAR, startUnit, 0)), [&] {
    SendMessageW(text_, EM_SETSEL, startUnit, static_cast<LPARAM>(endUnit));
    SendMessageW(text_, EM_REPLACESEL, undoable ? TRUE : FALSE, reinterpret_cast<LPARAM>(units.c_str()));
  });
}

void ScriptEditor::SetSelText(std::string_view text) { AddText(text); }

// No EM_SCROLLCARET is sent here, so unlike Select this does not ask the view to follow the caret
// to the end.
void ScriptEditor::SelectAll() {
  if (text_ == nullptr) return;
  SendMessageW(text_, EM_SETSEL, 0, -1);
  Refresh();
}

void ScriptEditor::CaretToEnd() {
  if (text_ == nullptr) return;
  const std::size_t end = UnitLength();
  SendMessageW(text_, EM_SETSEL, end, static_cast<LPARAM>(end));
}

// The control's start is in units; the characters in the text before it are counted to get the
// result.
std::int32_t ScriptEditor::SelStart() const {
  if (text_ == nullptr) return 0;
  DWORD start = 0;
  SendMessageW(text_, EM_GETSEL, reinterpret_cast<WPARAM>(&start), 0);
  return static_cast<std::int32_t>(CharactersInUnits(Units(start)));
}

std::int32_t ScriptEditor::SelLength() const {
  if (text_ == nullptr) return 0;
  DWORD start = 0;
  DWORD end = 0;
  SendMessageW(text_, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  const std::wstring units = Units(end);
  // The start is limited to what was really read, since substr throws when it begins past the end.
  return static_cast<std::int32_t>(
      CharactersInUnits(std::wstring_view(units).substr(std::min<std::size_t>(start, units.size()))));
}

std::string ScriptEditor::SelText() const {
  if (text_ == nullptr) return std::string();
  DWORD start = 0;
  DWORD end = 0;
  SendMessageW(text_, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  const std::wstring units = Units(end);
  return WideToUtf8(std::wstring_view(units).substr(std::min<std::size_t>(start, units.size())));
}

// A negative start counts as 0. In a text of one plain character, a surrogate pair and another
// plain one, start 2 reads up to 4 units and places the caret at unit 3, behind the pair.
void ScriptEditor::SetSelStart(std::int32_t start) {
  if (text_ == nullptr) return;
  const std::size_t length = UnitLength();
  const auto characters = static_cast<std::size_t>(std::max(start, 0));
  // No text has more characters than units: a start at or past the unit count is the end, read nothing.
  // Otherwise the start lies within twice as many units, a character taking one or two.
  const std::size_t unit = characters >= length ? length : UnitsOfCharacters(Units(2 * characters), start);
  Select(static_cast<std::int64_t>(unit), static_cast<std::int64_t>(unit), false);
  Refresh();
}

// Keeps the selection's start and moves its end, where the caret then stands. For a start at unit
// 10 and a length of 3, at most 16 units are read. A negative length counts as 0 and leaves just
// the caret.
void ScriptEditor::SetSelLength(std::int32_t length) {
  if (text_ == nullptr) return;
  DWORD start = 0;
  SendMessageW(text_, EM_GETSEL, reinterpret_cast<WPARAM>(&start), 0);
  const auto characters = static_cast<std::size_t>(std::max(length, 0));
  // The selection's characters lie within twice as many units, a character taking one or two.
  const std::wstring units = Units(start + 2 * characters);
  const std::wstring_view rest = std::wstring_view(units).substr(std::min<std::size_t>(start, units.size()));
  const std::size_t end = start + UnitsOfCharacters(rest, static_cast<std::int64_t>(characters));
  Select(start, static_cast<std::int64_t>(end), false);
  Refresh();
}

EditorPlace ScriptEditor::Place() const {
  if (text_ == nullptr) return {};
  DWORD start = 0;
  DWORD end = 0;
  SendMessageW(text_, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  const TextBoxPlace place = PlaceOf(text_);
  return {.selectionStart = start,
          .selectionEnd = end,
          .firstVisibleLine = place.firstLine,
          .scrollX = place.scrollX};
}

void ScriptEditor::SetPlace(const EditorPlace& place) {
  if (text_ == nullptr) return;
  SendMessageW(text_, EM_SETSEL, static_cast<WPARAM>(place.selectionStart),
               static_cast<LPARAM>(place.selectionEnd));
  // The box scrolls by lines and by characters of its average width: the columns take a second step when
  // the first fell short.
  for (int step = 0; step < 2; ++step) {
    const TextBoxPlace now = PlaceOf(text_);
    const int columns = font_->cellWidth() > 0 ? (place.scrollX - now.scrollX) / font_->cellWidth() : 0;
    const std::int32_t lines = place.firstVisibleLine - now.firstLine;
    if (columns == 0 && lines == 0) break;
    SendMessageW(text_, EM_LINESCROLL, static_cast<WPARAM>(columns), static_cast<LPARAM>(lines));
  }
  Refresh(true);
}

// Lines count from 1 here, but from 0 in SelectLine and in the control. A line past the last gives
// the index -1 and is ignored.
void ScriptEditor::sJumpLine(std::int32_t line) {
  if (text_ == nullptr || line < 1) return;
  const LRESULT start = SendMessageW(text_, EM_LINEINDEX, static_cast<WPARAM>(line - 1), 0);
  if (start < 0) return;
  Select(start, start, false);
  Refresh();
}

void ScriptEditor::SelectLine(std::int32_t line) {
  if (text_ == nullptr || line < 0) return;
  const LineSpan span = SpanOfLine(line);
  // Asked separately because the span cannot tell: an empty first line without a break and a
  // missing line both give zeros.
  if (SendMessageW(text_, EM_LINEINDEX, static_cast<WPARAM>(line), 0) < 0) return;
  // The caret at the line's start, so the view shows the line itself.
  Select(span.start, span.start + span.length + span.breakLength, true);
  SetFocus(text_);
  Refresh();
}

// The lock is kept only as the text box's read-only style, so there is no second flag to keep in
// step. Before the text box exists this is false.
bool ScriptEditor::Locked() const {
  return text_ != nullptr && (GetWindowLongPtrW(text_, GWL_STYLE) & ES_READONLY) != 0;
}

void ScriptEditor::SetLocked(bool locked) {
  if (text_ != nullptr) SendMessageW(text_, EM_SETREADONLY, locked ? TRUE : FALSE, 0);
}

void ScriptEditor::SetEnabled(bool enabled) {
  if (window_.get() == nullptr) return;
  EnableWindow(text_, enabled ? TRUE : FALSE);
  EnableWindow(window_.get(), enabled ? TRUE : FALSE);
}

// 0 shows the ruler and the gutter, 1 the gutter alone, 2 neither; other values are ignored.
// Before the window exists the mode is just stored, and Layout uses it at creation.
void ScriptEditor::SetMode(std::int32_t mode) {
  if (mode < 0 || mode > 2 || mode == mode_) return;
  mode_ = mode;
  Layout();
}

// Sizes outside 1 to 144 are ignored. One set before creation is used when WM_CREATE makes the
// font.
void ScriptEditor::SetFontSize(std::int32_t points) {
  if (points < 1 || points > 144 || points == fontSize_) return;
  fontSize_ = points;
  if (text_ != nullptr) ChangeFont();
}

// Can be called before anything is measured: clientHeight is then 0, so the bar counts as hidden.
void ScriptEditor::SetUnderLine(bool underLine) {
  underLine_ = underLine;
  PlaceUnderLine();
}

void ScriptEditor::Focus() {
  if (text_ != nullptr) SetFocus(text_);
}

void ScriptEditor::Move(int x, int y, int width, int height) {
  if (window_.get() != nullptr) MoveWindow(window_.get(), x, y, width, height, TRUE);
}

void ScriptEditor::SetLineMarks(std::vector<LineMark> marks) {
  if (marks == marks_) return;
  marks_ = std::move(marks);
  if (window_.get() == nullptr) return;
  const RECT gutter = shown_.GutterRect();
  InvalidateRect(window_.get(), &gutter, FALSE);
}

void ScriptEditor::RaiseCaretLine() {
  DWORD start = 0;
  SendMessageW(text_, EM_GETSEL, reinterpret_cast<WPARAM>(&start), 0);
  const auto line = static_cast<std::int32_t>(SendMessageW(text_, EM_LINEFROMCHAR, start, 0));
  if (line == caretLine_) return;
  caretLine_ = line;
  Raise(events.onCaretLine, line);
}

IDropTarget* ScriptEditor::DropTarget() const { return dropTarget_.get(); }

}  // namespace tapwright
