#include "editing/win32/editor_view.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <tuple>

#include "editing/win32/editor_font.h"

namespace tapwright {
namespace {

// EM_POSFROMCHAR packs signed 16-bit client coordinates; -1 when the index is past the text.
PixelPoint PositionOf(HWND text, std::size_t index) {
  const LRESULT packed = SendMessageW(text, EM_POSFROMCHAR, index, 0);
  if (packed == -1) return {-1, -1};
  return {static_cast<short>(LOWORD(packed)), static_cast<short>(HIWORD(packed))};
}

bool IsLowSurrogate(wchar_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

// How far column 0 lies left of the text's left margin. The scroll bar cannot tell: Wine's is not always kept
// up to date. Every line starts at column 0, and the first one is found without a search through the lines.
int ScrollXOf(HWND text, int marginLeft) {
  const LRESULT packed = SendMessageW(text, EM_POSFROMCHAR, 0, 0);
  if (packed == -1) return 0;
  return std::max(marginLeft - static_cast<short>(LOWORD(packed)), 0);
}

int MarginLeftOf(HWND text) {
  RECT format{};
  SendMessageW(text, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&format));
  return format.left;
}

// What a scroll bar shows, as the system lays it out: where its thumb is and the state of its parts. A bar
// of a long text shows the same for many lines added.
SCROLLBARINFO PictureOfScrollBar(HWND text, LONG bar) {
  SCROLLBARINFO info{.cbSize = sizeof(SCROLLBARINFO)};
  GetScrollBarInfo(text, bar, &info);
  return info;
}

bool SamePicture(const SCROLLBARINFO& a, const SCROLLBARINFO& b) {
  return EqualRect(&a.rcScrollBar, &b.rcScrollBar) && a.dxyLineButton == b.dxyLineButton &&
         a.xyThumbTop == b.xyThumbTop && a.xyThumbBottom == b.xyThumbBottom &&
         std::equal(std::begin(a.rgstate), std::end(a.rgstate), std::begin(b.rgstate));
}

// Draws a scroll bar again as the text box set it; kept shown, but disabled, when there is nothing to scroll,
// as the box keeps it.
void RedrawScrollBar(HWND text, int bar) {
  SCROLLINFO info{.cbSize = sizeof(SCROLLINFO), .fMask = SIF_RANGE | SIF_PAGE | SIF_POS};
  if (!GetScrollInfo(text, bar, &info)) return;
  info.fMask |= SIF_DISABLENOSCROLL;
  SetScrollInfo(text, bar, &info, TRUE);
}

// The last one or two units (one character) of the line that ends the text, which is lineLength units long.
std::wstring LastCharacter(HWND text, std::int32_t line, std::size_t lineLength) {
  // EM_GETLINE takes its buffer size in the first unit, so it reads at most 65,535 units of a line.
  std::wstring buffer(std::clamp<std::size_t>(lineLength, 2, 0xFFFF), L'\0');
  buffer[0] = static_cast<wchar_t>(buffer.size());
  const LRESULT got =
      SendMessageW(text, EM_GETLINE, static_cast<WPARAM>(line), reinterpret_cast<LPARAM>(buffer.data()));
  buffer.resize(static_cast<std::size_t>(std::max<LRESULT>(got, 0)));
  if (buffer.empty() || buffer.size() < lineLength) return std::wstring();
  const std::size_t units = buffer.size() >= 2 && IsLowSurrogate(buffer.back()) ? 2 : 1;
  return buffer.substr(buffer.size() - units);
}

CaretInput CaretOf(HWND text, const EditorView& view, const EditorFont& font) {
  CaretInput input{.lineOrigin = {view.marginLeft - view.scrollX, view.marginTop},
                   .previousWidth = view.cellWidth,
                   .lineHeight = view.lineHeight};
  DWORD start = 0;
  DWORD end = 0;
  SendMessageW(text, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  const std::size_t length = static_cast<std::size_t>(GetWindowTextLengthW(text));
  if (start < length) {
    input.place = CaretPlace::kInsideText;
    input.position = PositionOf(text, start);
    return input;
  }
  if (length == 0) {
    input.place = CaretPlace::kEndOfEmptyText;
    return input;
  }
  const std::int32_t lastLine = view.lineCount - 1;
  const std::size_t lastLineStart = static_cast<std::size_t>(SendMessageW(text, EM_LINEINDEX, lastLine, 0));
  if (lastLine > 0 && lastLineStart == length) {
    // Lines do not wrap, so the row of the line before is known without asking the text box to find the LF.
    input.place = CaretPlace::kEndAfterLineBreak;
    input.position = {view.marginLeft - view.scrollX,
                      view.marginTop + (lastLine - 1 - view.firstLine) * view.lineHeight};
    return input;
  }
  input.place = CaretPlace::kEndAfterCharacter;
  const std::wstring last = LastCharacter(text, lastLine, length - lastLineStart);
  input.position = PositionOf(text, length - std::max<std::size_t>(last.size(), 1));
  if (!last.empty()) input.previousWidth = font.Width(last.data(), static_cast<int>(last.size()));
  return input;
}

}  // namespace

GutterLayout EditorView::Gutter() const {
  return {.firstLine = firstLine,
          .lineCount = lineCount,
          .visibleRows = VisibleRows(),
          .textLeft = textLeft,
          .firstRowTop = textTop + marginTop,
          .cellWidth = cellWidth,
          .lineHeight = lineHeight};
}

RulerLayout EditorView::Ruler() const {
  return {.textLeft = textLeft + marginLeft,
          .textRight = textLeft + clientWidth,
          .scrollX = scrollX,
          .cellWidth = cellWidth,
          .bandHeight = textTop};
}

bool EditorView::RulerDiffers(const EditorView& a, const EditorView& b) {
  const auto key = [](const EditorView& v) {
    return std::tuple(v.mode, v.surfaceWidth, v.textLeft, v.textTop, v.clientWidth, v.marginLeft, v.scrollX,
                      v.caret.x, v.cellWidth);
  };
  return key(a) != key(b);
}

bool EditorView::GutterDiffers(const EditorView& a, const EditorView& b) {
  // The line count matters only while the last line is in sight.
  const auto key = [](const EditorView& v) {
    const std::int32_t lastShown =
        std::min<std::int64_t>(v.lineCount, std::int64_t{v.firstLine} + v.VisibleRows());
    return std::tuple(v.mode, v.surfaceHeight, v.textLeft, v.textTop, v.clientHeight, v.marginTop,
                      v.firstLine, lastShown, v.caret.y, v.lineHeight, v.cellWidth);
  };
  return key(a) != key(b);
}

ViewKey KeyOfView(HWND text, const RECT& textRect, SIZE surface, std::int32_t mode) {
  ViewKey key{.length = GetWindowTextLengthW(text),
              .firstLine = SendMessageW(text, EM_GETFIRSTVISIBLELINE, 0, 0),
              .lineCount = SendMessageW(text, EM_GETLINECOUNT, 0, 0),
              .textRect = textRect,
              .surface = surface,
              .mode = mode};
  SendMessageW(text, EM_GETSEL, reinterpret_cast<WPARAM>(&key.selectionStart),
               reinterpret_cast<LPARAM>(&key.selectionEnd));
  return key;
}

EditorView MeasureView(HWND text, const RECT& textRect, SIZE surface, std::int32_t mode,
                       const EditorFont& font) {
  EditorView view{.mode = mode,
                  .surfaceWidth = surface.cx,
                  .surfaceHeight = surface.cy,
                  .textLeft = textRect.left,
                  .textTop = textRect.top,
                  .textWidth = textRect.right - textRect.left,
                  .cellWidth = font.cellWidth(),
                  .lineHeight = font.lineHeight()};
  RECT client{};
  GetClientRect(text, &client);
  view.clientWidth = client.right;
  view.clientHeight = client.bottom;
  RECT format{};
  SendMessageW(text, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&format));
  view.marginLeft = format.left;
  view.marginTop = format.top;
  view.firstLine = static_cast<std::int32_t>(SendMessageW(text, EM_GETFIRSTVISIBLELINE, 0, 0));
  view.lineCount =
      std::max<std::int32_t>(static_cast<std::int32_t>(SendMessageW(text, EM_GETLINECOUNT, 0, 0)), 1);
  view.scrollX = ScrollXOf(text, view.marginLeft);
  view.caret = CaretCell(CaretOf(text, view, font));
  return view;
}

TextBoxPlace PlaceOf(HWND text) {
  return {.firstLine = static_cast<std::int32_t>(SendMessageW(text, EM_GETFIRSTVISIBLELINE, 0, 0)),
          .scrollX = ScrollXOf(text, MarginLeftOf(text)),
          .vertical = PictureOfScrollBar(text, OBJID_VSCROLL),
          .horizontal = PictureOfScrollBar(text, OBJID_HSCROLL)};
}

void RepaintChange(HWND text, const TextBoxPlace& before, std::int32_t firstChangedLine, int lineHeight) {
  const TextBoxPlace after = PlaceOf(text);
  RECT client{};
  GetClientRect(text, &client);
  RECT format{};
  SendMessageW(text, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&format));
  // The rows of text; the box draws no line in its margins.
  RECT rows{};
  IntersectRect(&rows, &client, &format);
  const std::int32_t rowCount = lineHeight > 0 ? (rows.bottom - rows.top) / lineHeight : 0;
  const std::int32_t scrolled = after.firstLine - before.firstLine;
  const std::int32_t changedRow = firstChangedLine - after.firstLine;
  if (after.scrollX != before.scrollX || scrolled < 0 || scrolled >= rowCount || changedRow < 0) {
    InvalidateRect(text, nullptr, TRUE);
  } else {
    if (scrolled > 0) {
      // The rows above the change hold the same lines, higher up. Scrolling moves the caret with them, but
      // the box has already put it where it belongs.
      POINT caret{};
      const bool ownsCaret = GetFocus() == text && GetCaretPos(&caret);
      ScrollWindowEx(text, 0, -scrolled * lineHeight, &rows, &rows, nullptr, nullptr, SW_INVALIDATE);
      if (ownsCaret) SetCaretPos(caret.x, caret.y);
    }
    const RECT changed{client.left, rows.top + changedRow * lineHeight, client.right, client.bottom};
    InvalidateRect(text, &changed, TRUE);
  }
  if (!SamePicture(after.vertical, before.vertical)) RedrawScrollBar(text, SB_VERT);
  if (!SamePicture(after.horizontal, before.horizontal)) RedrawScrollBar(text, SB_HORZ);
}

}  // namespace tapwright
