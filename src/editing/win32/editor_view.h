#pragma once
#include <windows.h>

#include <cstdint>

#include "editing/editor_geometry.h"

namespace tapwright {

class EditorFont;

// What the editor's surface shows, measured from the text box. Two equal views draw the same pixels.
struct EditorView {
  std::int32_t mode = 0;
  // The surface's client size and the text box's place in it.
  int surfaceWidth = 0;
  int surfaceHeight = 0;
  int textLeft = 0;
  int textTop = 0;
  int textWidth = 0;
  // The text box's client area (without its scroll bars) and the origin of its formatting rectangle there.
  int clientWidth = 0;
  int clientHeight = 0;
  int marginLeft = 0;
  int marginTop = 0;
  std::int32_t firstLine = 0;
  std::int32_t lineCount = 1;
  int scrollX = 0;
  // The caret's cell in the text box's client coordinates.
  PixelPoint caret;
  int cellWidth = 0;
  int lineHeight = 0;
  friend bool operator==(const EditorView&, const EditorView&) = default;

  std::int32_t VisibleRows() const {
    return lineHeight > 0 ? (clientHeight + lineHeight - 1) / lineHeight : 0;
  }
  bool ShowsRuler() const { return mode == 0; }
  bool ShowsGutter() const { return mode == 0 || mode == 1; }
  RECT RulerRect() const { return {0, 0, surfaceWidth, textTop}; }
  RECT GutterRect() const { return {0, textTop, textLeft, surfaceHeight}; }
  GutterLayout Gutter() const;
  RulerLayout Ruler() const;
  // Whether the parts of the surface differ between two views.
  static bool RulerDiffers(const EditorView& a, const EditorView& b);
  static bool GutterDiffers(const EditorView& a, const EditorView& b);
};

// The few values of the text box that are cheap to read and that change with every change of the view but a
// horizontal scroll: while they stay the same, and nothing scrolled, the view needs no measuring.
struct ViewKey {
  DWORD selectionStart = 0;
  DWORD selectionEnd = 0;
  int length = -1;
  LRESULT firstLine = -1;
  LRESULT lineCount = -1;
  RECT textRect{};
  SIZE surface{};
  std::int32_t mode = 0;
  friend bool operator==(const ViewKey& a, const ViewKey& b) {
    return a.selectionStart == b.selectionStart && a.selectionEnd == b.selectionEnd && a.length == b.length &&
           a.firstLine == b.firstLine && a.lineCount == b.lineCount && EqualRect(&a.textRect, &b.textRect) &&
           a.surface.cx == b.surface.cx && a.surface.cy == b.surface.cy && a.mode == b.mode;
  }
};

ViewKey KeyOfView(HWND text, const RECT& textRect, SIZE surface, std::int32_t mode);

// Measures the text box `text`, which sits at textRect in the surface of the given size.
EditorView MeasureView(HWND text, const RECT& textRect, SIZE surface, std::int32_t mode,
                       const EditorFont& font);

// Where the text box's view of its text stands: what a change of the text may move.
struct TextBoxPlace {
  std::int32_t firstLine = 0;
  int scrollX = 0;
  SCROLLBARINFO vertical{};
  SCROLLBARINFO horizontal{};
};

TextBoxPlace PlaceOf(HWND text);

// Repaints the text box after a change of its text that it could not draw, from `before`, its place then,
// and the first line the change touched: the rows from that line down are drawn again, the rows above it
// that only scrolled are moved on the screen, and only the scroll bars that show something else are drawn.
void RepaintChange(HWND text, const TextBoxPlace& before, std::int32_t firstChangedLine, int lineHeight);

}  // namespace tapwright
