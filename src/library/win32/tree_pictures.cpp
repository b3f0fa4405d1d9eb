#include "library/win32/tree_pictures.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace tapwright {
namespace {

// Drawn on a grid of 16 units, each shape edge rounded to whole pixels and outlined one pixel wide, so the
// pictures stay sharp at any size.
constexpr double kGrid = 16.0;
// The transparent colour. No picture may use it for a visible pixel, because the mask would cut
// that pixel out.
constexpr COLORREF kBackground = RGB(255, 0, 255);
constexpr COLORREF kFolderEdge = RGB(140, 100, 20);
constexpr COLORREF kFolderBody = RGB(245, 200, 76);
constexpr COLORREF kFolderTab = RGB(226, 176, 56);
constexpr COLORREF kFolderInside = RGB(214, 166, 52);
constexpr COLORREF kFolderFlap = RGB(252, 220, 122);
constexpr COLORREF kFolderShine = RGB(255, 232, 160);
constexpr COLORREF kPageEdge = RGB(96, 110, 128);
constexpr COLORREF kPage = RGB(255, 255, 255);
constexpr COLORREF kPageFold = RGB(214, 222, 232);
constexpr COLORREF kPageLine = RGB(110, 150, 200);

class Canvas {
 public:
  explicit Canvas(int size) : size_(size), pixels_(static_cast<std::size_t>(size) * size, kBackground) {}

  // Grid units to whole pixels: at size 20, P(3) is 3.75 and gives 4, P(13) is 16.25 and gives 16.
  int P(double units) const { return static_cast<int>(std::lround(units * size_ / kGrid)); }

  // The right and bottom bounds are exclusive, and the box is clipped to the canvas.
  void Fill(int left, int top, int right, int bottom, COLORREF color) {
    for (int y = std::max(top, 0); y < std::min(bottom, size_); ++y) {
      for (int x = std::max(left, 0); x < std::min(right, size_); ++x) Set(x, y, color);
    }
  }
  // A box in grid units with a one-pixel edge.
  void Box(double left, double top, double right, double bottom, COLORREF edge, COLORREF fill) {
    Fill(P(left), P(top), P(right), P(bottom), edge);
    Fill(P(left) + 1, P(top) + 1, P(right) - 1, P(bottom) - 1, fill);
  }
  void Set(int x, int y, COLORREF color) {
    if (x >= 0 && y >= 0 && x < size_ && y < size_) pixels_[static_cast<std::size_t>(y) * size_ + x] = color;
  }
  // Unlike Set, this does not check its bounds; x and y must lie in 0 to size - 1.
  COLORREF At(int x, int y) const { return pixels_[static_cast<std::size_t>(y) * size_ + x]; }
  int size() const { return size_; }

 private:
  int size_;
  std::vector<COLORREF> pixels_;
};

void DrawFolder(Canvas& c) {
  c.Box(1, 2, 7, 5, kFolderEdge, kFolderTab);
  // Drawn after the tab, so that the body's top edge covers the tab's lower one: at size 16 both
  // fall on row 4.
  c.Box(1, 4, 15, 14, kFolderEdge, kFolderBody);
  c.Fill(c.P(1) + 1, c.P(4) + 1, c.P(15) - 1, c.P(4) + 2, kFolderShine);
}

void DrawOpenFolder(Canvas& c) {
  c.Box(1, 2, 7, 5, kFolderEdge, kFolderTab);
  c.Box(1, 4, 14, 14, kFolderEdge, kFolderInside);
  // The front leans back: each row of it starts further right towards the top.
  const int top = c.P(7);
  const int bottom = c.P(14);
  for (int y = top; y < bottom; ++y) {
    // Runs from 0 on the top row to 1 on the last; the test avoids dividing by zero when there is
    // a single row. At size 16 the rows are 7 to 13, and row 10 has share 0.5, so left is 2.5
    // rounded to 3 and right is 15.
    const double share = bottom - 1 == top ? 0.0 : static_cast<double>(y - top) / (bottom - 1 - top);
    const int left = static_cast<int>(std::lround(c.P(4) + (c.P(1) - c.P(4)) * share));
    const int right = static_cast<int>(std::lround(c.P(16) + (c.P(14) - c.P(16)) * share));
    const bool edgeRow = y == top || y == bottom - 1;
    for (int x = left; x < right; ++x) {
      c.Set(x, y, edgeRow || x == left || x == right - 1 ? kFolderEdge : kFolderFlap);
    }
  }
}

void DrawFile(Canvas& c) {
  c.Box(3, 1, 13, 15, kPageEdge, kPage);
  // The folded top right corner.
  const int fold = c.P(4);
  const int right = c.P(13);
  const int top = c.P(1);
  for (int dy = 0; dy < fold; ++dy) {
    for (int dx = 0; dx < fold; ++dx) {
      const int x = right - fold + dx;
      const int y = top + dy;
      // Tested first, so that the part above the diagonal becomes transparent again, over the page
      // already drawn there. At size 16 the square covers columns 9 to 12 and rows 1 to 4.
      if (dx > dy) {
        c.Set(x, y, kBackground);
      } else if (dx == dy || dx == 0 || dy == fold - 1) {
        c.Set(x, y, kPageEdge);
      } else {
        c.Set(x, y, kPageFold);
      }
    }
  }
  for (double line : {6.0, 9.0, 12.0}) c.Fill(c.P(5), c.P(line), c.P(11), c.P(line) + 1, kPageLine);
}

GdiObject<HBITMAP> ToBitmap(const Canvas& canvas) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = canvas.size();
  info.bmiHeader.biHeight = -canvas.size();
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  GdiObject<HBITMAP> bitmap(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
  if (!bitmap) return {};
  auto* out = static_cast<std::uint32_t*>(bits);
  for (int y = 0; y < canvas.size(); ++y) {
    for (int x = 0; x < canvas.size(); ++x) {
      const COLORREF color = canvas.At(x, y);
      *out++ = (static_cast<std::uint32_t>(GetRValue(color)) << 16) |
               (static_cast<std::uint32_t>(GetGValue(color)) << 8) | GetBValue(color);
    }
  }
  return bitmap;
}

}  // namespace

// 120 dpi gives 20 and 144 gives 24; below 96 the side stays 16.
int TreePictures::SizeFor(std::uint32_t dpi) { return std::max(16, MulDiv(16, static_cast<int>(dpi), 96)); }

TreePictures::TreePictures(std::uint32_t dpi) {
  const int size = SizeFor(dpi);
  list_.Reset(ImageList_Create(size, size, ILC_COLOR24 | ILC_MASK, 4, 0));
  if (!list_) return;
  using Draw = void (*)(Canvas&);
  for (Draw draw : {Draw{nullptr}, Draw{DrawFolder}, Draw{DrawOpenFolder}, Draw{DrawFile}}) {
    Canvas canvas(size);
    if (draw != nullptr) draw(canvas);
    // The list keeps a copy of the pictures; the bitmap goes at the end of the round.
    const GdiObject<HBITMAP> bitmap = ToBitmap(canvas);
    if (!bitmap || ImageList_AddMasked(list_.get(), bitmap.get(), kBackground) < 0) {
      list_.Reset();
      return;
    }
  }
}

}  // namespace tapwright
