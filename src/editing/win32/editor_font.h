#pragma once
#include <windows.h>

#include <string>

#include "platform/win32/ui/gdi_object.h"

namespace tapwright {

// The script editor's fixed-pitch font at a size for the screen, the small font of the ruler's numbers, and
// the cell measures of the text font.
class EditorFont {
 public:
  // points: the text size; dpi: pixels per inch of the screen; rulerHeight: the pixel height the ruler's
  // numbers may take.
  EditorFont(int points, int dpi, int rulerHeight);

  HFONT text() const { return text_.get(); }
  HFONT ruler() const { return ruler_.get(); }
  // UTF-8; empty when no fixed-pitch font was found and the system's own fixed font serves.
  const std::string& face() const { return face_; }
  // The width of "a" (one half-width cell) and the height of a text line.
  int cellWidth() const { return cellWidth_; }
  int lineHeight() const { return lineHeight_; }
  // The width of a character (one or two UTF-16 units) in this font.
  int Width(const wchar_t* units, int count) const;

 private:
  GdiObject<HFONT> text_;
  GdiObject<HFONT> ruler_;
  std::string face_;
  int cellWidth_ = 8;
  int lineHeight_ = 16;
};

}  // namespace tapwright
