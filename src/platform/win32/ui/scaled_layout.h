#pragma once
#include <windows.h>

#include <vector>

namespace tapwright {

// Where controls sit in their parents, designed in pixels at 96 dpi, and put there at a window's DPI.
class ScaledLayout {
 public:
  void Place(HWND control, int x, int y, int width, int height);
  // Moves and sizes every control placed for this DPI and gives it the font; nothing is redrawn.
  void Apply(int dpi, HFONT font) const;

 private:
  struct Placement {
    HWND control;
    RECT at96;
  };
  std::vector<Placement> placements_;
};

}  // namespace tapwright
