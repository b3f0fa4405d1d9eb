/*
 * Paints everything around the script text: background, ruler, gutter with line numbers and marks,
 * and the edges between them. EditorView supplies the geometry, and later steps paint over earlier
 * ones, so the order in PaintSurface and in each helper decides what stays visible. Clipping and
 * colours set for one band are undone with SaveDC and RestoreDC before the next.
 */
#include "editing/win32/editor_paint.h"

#include <string>

#include "editing/win32/editor_font.h"
#include "platform/win32/ui/gdi_object.h"

namespace tapwright {
namespace {

// An opaque text output with no characters fills the rectangle with the background colour, so no
// brush is needed. The DC keeps that background colour afterwards.
void FillRectangle(HDC dc, const RECT& rect, COLORREF colour) {
  SetBkColor(dc, colour);
  ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &rect, nullptr, 0, nullptr);
}

// LineTo leaves out the end point, so the pixel at x2, y2 is not drawn.
void Line(HDC dc, int x1, int y1, int x2, int y2) {
  MoveToEx(dc, x1, y1, nullptr);
  LineTo(dc, x2, y2);
}

void PaintRuler(HDC dc, const EditorView& view, const EditorFont& font) {
  const RECT band = view.RulerRect();
  const int saved = SaveDC(dc);
  // Only over the text: the first tick may lie left of it when a column is partly scrolled out.
  IntersectClipRect(dc, view.textLeft, 0, band.right, band.bottom);
  // The caret position counts from the text area, so textLeft is added: with textLeft 40, caret.x
  // 16 and cells 8 wide, the marker covers 56 up to 64. A caret scrolled out sideways gets none.
  if (view.caret.x >= 0 && view.caret.x < view.clientWidth) {
    const int left = view.textLeft + view.caret.x;
    FillRectangle(dc, {left, 0, left + view.cellWidth, band.bottom}, kMarkerColour);
  }
  // Declared before selectedPen so that it outlives the selection; GDI does not delete a pen that
  // is still selected.
  GdiObject<HPEN> pen(CreatePen(PS_SOLID, 1, kTickColour));
  SelectedObject selectedPen(dc, pen.get());
  SelectedObject selectedFont(dc, font.ruler());
  SetTextColor(dc, kNumberColour);
  SetBkMode(dc, TRANSPARENT);
  for (const RulerTick& tick : RulerTicks(view.Ruler())) {
    Line(dc, tick.x, tick.top, tick.x, band.bottom);
    if (tick.kind == TickKind::kTenth) {
      // Right of its tick, so the line does not run through the digits.
      const std::wstring number = std::to_wstring(tick.column);
      TextOutW(dc, tick.x + 2, 0, number.c_str(), static_cast<int>(number.size()));
    }
  }
  RestoreDC(dc, saved);
}

// Sets no clipping of its own; both callers clip to the gutter rectangle first.
void PaintMarks(HDC dc, const EditorView& view, const std::vector<LineMark>& marks) {
  for (const GutterMark& mark : GutterMarks(view.Gutter(), marks)) {
    const RECT rect{mark.rect.left, mark.rect.top, mark.rect.right, mark.rect.bottom};
    FillRectangle(dc, rect, mark.kind == LineMarkKind::kFails ? kFailsMarkColour : kDoubtfulMarkColour);
  }
}

void PaintGutter(HDC dc, const EditorView& view, const EditorFont& font, const std::vector<LineMark>& marks) {
  const RECT gutter = view.GutterRect();
  const int saved = SaveDC(dc);
  IntersectClipRect(dc, gutter.left, gutter.top, gutter.right, gutter.bottom);
  if (view.caret.y >= 0 && view.caret.y < view.clientHeight) {
    const int top = view.textTop + view.caret.y;
    // The right side of the rectangle is exclusive, so column textLeft - 2 stays free for the edge
    // line.
    FillRectangle(dc, {0, top, view.textLeft - 2, top + view.lineHeight}, kMarkerColour);
  }
  SelectedObject selectedFont(dc, font.text());
  SetTextColor(dc, kNumberColour);
  SetBkMode(dc, TRANSPARENT);
  for (const GutterNumber& n : GutterNumbers(view.Gutter())) {
    const std::wstring number = std::to_wstring(n.number);
    TextOutW(dc, n.at.x, n.at.y, number.c_str(), static_cast<int>(number.size()));
  }
  // After the numbers, so a mark lies on top where the two meet.
  PaintMarks(dc, view, marks);
  RestoreDC(dc, saved);
}

}  // namespace

void PaintSurface(HDC dc, const EditorView& view, const EditorFont& font,
                  const std::vector<LineMark>& marks) {
  FillRectangle(dc, {0, 0, view.surfaceWidth, view.surfaceHeight}, kSurfaceColour);
  if (view.ShowsRuler()) PaintRuler(dc, view, font);
  if (view.ShowsGutter()) {
    PaintGutter(dc, view, font, marks);
  } else {
    // Without line numbers the marks have the narrow strip before the text to themselves.
    const RECT strip = view.GutterRect();
    const int saved = SaveDC(dc);
    IntersectClipRect(dc, strip.left, strip.top, strip.right, strip.bottom);
    PaintMarks(dc, view, marks);
    RestoreDC(dc, saved);
  }
  GdiObject<HPEN> edge(CreatePen(PS_SOLID, 1, kEdgeColour));
  SelectedObject selectedPen(dc, edge.get());
  // The edges between ruler and text and between gutter and text.
  if (view.ShowsRuler()) Line(dc, 0, view.textTop - 1, view.surfaceWidth, view.textTop - 1);
  if (view.ShowsGutter()) Line(dc, view.textLeft - 2, view.textTop, view.textLeft - 2, view.surfaceHeight);
}

}  // namespace tapwright
