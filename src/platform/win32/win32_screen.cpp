#include "platform/win32/win32_screen.h"

#include <windows.h>

#include <algorithm>

#include "platform/win32/ui/gdi_object.h"

namespace tapwright {
namespace {

constexpr std::uint32_t kColourBits = 0x00FFFFFF;

}  // namespace

ScreenGrab Win32Screen::Grab(const WindowRect& rect) {
  const WindowRect screen = input_.VirtualScreen();
  const WindowRect part{std::max(rect.left, screen.left), std::max(rect.top, screen.top),
                        std::min(rect.right, screen.right), std::min(rect.bottom, screen.bottom)};
  ScreenGrab grab{{rect.left, rect.top}, {}};
  if (part.right <= part.left || part.bottom <= part.top) return grab;
  const int width = part.right - part.left;
  const int height = part.bottom - part.top;

  WindowDc screenDc;
  if (!screenDc) return grab;
  MemoryDc memory(screenDc.get());
  if (!memory) return grab;
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = width;
  // Negative: rows from the top, as PixelImage keeps them.
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  GdiObject<HBITMAP> bitmap(::CreateDIBSection(screenDc.get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0));
  if (!bitmap || bits == nullptr) return grab;
  {
    SelectedObject selected(memory.get(), bitmap.get());
    // CAPTUREBLT takes layered windows too, as the user sees them.
    if (!::BitBlt(memory.get(), 0, 0, width, height, screenDc.get(), part.left, part.top,
                  SRCCOPY | CAPTUREBLT)) {
      return grab;
    }
    ::GdiFlush();
  }
  grab.origin = {part.left, part.top};
  grab.image.width = width;
  grab.image.height = height;
  grab.image.pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  // A 32-bit DIB holds 0x00RRGGBB words; the unused top byte is not always zero.
  const auto* source = static_cast<const std::uint32_t*>(bits);
  std::transform(source, source + grab.image.pixels.size(), grab.image.pixels.begin(),
                 [](std::uint32_t pixel) { return pixel & kColourBits; });
  return grab;
}

std::optional<std::uint32_t> Win32Screen::PixelAt(std::int32_t x, std::int32_t y) {
  // Inside the screen, x + 1 and y + 1 cannot overflow.
  if (!input_.VirtualScreen().Contains({x, y})) return std::nullopt;
  const ScreenGrab grab = Grab({x, y, x + 1, y + 1});
  if (grab.image.pixels.empty()) return std::nullopt;
  return grab.image.pixels.front();
}

std::optional<PixelImage> Win32Screen::DecodePicture(std::string_view bytes) {
  const std::optional<PictureFormat> format = PictureFormatOf(bytes);
  if (!format) return std::nullopt;
  return codec_.Decode(bytes, *format);
}

std::optional<std::string> Win32Screen::EncodePng(const PixelImage& image) { return codec_.EncodePng(image); }

}  // namespace tapwright
