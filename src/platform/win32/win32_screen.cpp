#include "platform/win32/win32_screen.h"

#include <windows.h>

#include <algorithm>

namespace tapwright {
namespace {

constexpr std::uint32_t kColourBits = 0x00FFFFFF;

}  // namespace

void Win32Screen::GrabInto(const WindowRect& rect, ScreenGrab& into) {
  const WindowRect screen = input_.VirtualScreen();
  const WindowRect part{std::max(rect.left, screen.left), std::max(rect.top, screen.top),
                        std::min(rect.right, screen.right), std::min(rect.bottom, screen.bottom)};
  into.origin = {rect.left, rect.top};
  into.image.width = 0;
  into.image.height = 0;
  into.image.pixels.clear();
  if (part.right <= part.left || part.bottom <= part.top) return;
  const int width = part.right - part.left;
  const int height = part.bottom - part.top;

  WindowDc screenDc;
  if (!screenDc || !FitSurface(screenDc.get(), width, height)) return;
  MemoryDc memory(screenDc.get());
  if (!memory) return;
  {
    SelectedObject selected(memory.get(), surface_.get());
    // CAPTUREBLT takes layered windows too, as the user sees them.
    if (!::BitBlt(memory.get(), 0, 0, width, height, screenDc.get(), part.left, part.top,
                  SRCCOPY | CAPTUREBLT)) {
      return;
    }
    ::GdiFlush();
  }
  into.origin = {part.left, part.top};
  into.image.width = width;
  into.image.height = height;
  into.image.pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  // A 32-bit DIB holds 0x00RRGGBB words; the unused top byte is not always zero.
  std::transform(surfaceBits_, surfaceBits_ + into.image.pixels.size(), into.image.pixels.begin(),
                 [](std::uint32_t pixel) { return pixel & kColourBits; });
}

bool Win32Screen::FitSurface(HDC screenDc, int width, int height) {
  if (surface_ && width == surfaceWidth_ && height == surfaceHeight_) return true;
  surface_.Reset();
  surfaceBits_ = nullptr;
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = width;
  // Negative: rows from the top, as PixelImage keeps them.
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  surface_.Reset(::CreateDIBSection(screenDc, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
  if (!surface_ || bits == nullptr) {
    surface_.Reset();
    return false;
  }
  surfaceBits_ = static_cast<const std::uint32_t*>(bits);
  surfaceWidth_ = width;
  surfaceHeight_ = height;
  return true;
}

std::optional<std::uint32_t> Win32Screen::PixelAt(std::int32_t x, std::int32_t y) {
  if (!input_.VirtualScreen().Contains({x, y})) return std::nullopt;
  // Straight from the screen, so a wait on one pixel leaves the kept bitmap to the grabs.
  WindowDc screenDc;
  if (!screenDc) return std::nullopt;
  const COLORREF colour = ::GetPixel(screenDc.get(), x, y);
  if (colour == CLR_INVALID) return std::nullopt;
  return std::uint32_t{GetRValue(colour)} << 16 | std::uint32_t{GetGValue(colour)} << 8 | GetBValue(colour);
}

std::optional<PixelImage> Win32Screen::DecodePicture(std::string_view bytes) {
  const std::optional<PictureFormat> format = PictureFormatOf(bytes);
  if (!format) return std::nullopt;
  return codec_.Decode(bytes, *format);
}

std::optional<std::string> Win32Screen::EncodePng(const PixelImage& image) { return codec_.EncodePng(image); }

}  // namespace tapwright
