#pragma once
#include <windows.h>

#include <vector>

#include "editing/line_marks.h"
#include "editing/win32/editor_view.h"

namespace tapwright {

class EditorFont;

// Colours of the surface: quiet greys, and a pale blue for the caret's markers.
inline constexpr COLORREF kSurfaceColour = RGB(240, 240, 240);
inline constexpr COLORREF kEdgeColour = RGB(176, 176, 176);
inline constexpr COLORREF kTickColour = RGB(128, 128, 128);
inline constexpr COLORREF kNumberColour = RGB(96, 96, 96);
inline constexpr COLORREF kMarkerColour = RGB(190, 215, 245);
// The marks of the lines that would fail (red) and of those that are probably not what was meant (yellow).
inline constexpr COLORREF kFailsMarkColour = RGB(220, 30, 30);
inline constexpr COLORREF kDoubtfulMarkColour = RGB(235, 185, 0);

// Draws the ruler, the line numbers, the caret's markers and the lines' marks (in line order) of a view over
// the whole surface into dc.
void PaintSurface(HDC dc, const EditorView& view, const EditorFont& font, const std::vector<LineMark>& marks);

}  // namespace tapwright
