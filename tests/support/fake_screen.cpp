/*
 * Holds the screen as one row-major pixel buffer tied to the rectangle it covers, and pictures as
 * a table from made-up file bytes to images. Painting and grabbing call Fit first, which rebuilds
 * the buffer when the virtual screen has changed; until then covered_ and Pixel may describe an
 * older screen. Decoding looks the bytes up in the table that PictureBytes fills and parses
 * nothing.
 */
#include "support/fake_screen.h"

#include <algorithm>

namespace tapwright::testing {

void FakeScreen::Fit() {
  const WindowRect screen = input_.VirtualScreen();
  if (screen == covered_ && !pixels_.pixels.empty()) return;
  PixelImage fitted;
  fitted.width = std::max(0, screen.right - screen.left);
  fitted.height = std::max(0, screen.bottom - screen.top);
  fitted.pixels.assign(static_cast<std::size_t>(fitted.width) * static_cast<std::size_t>(fitted.height), 0);
  // Copies the overlap of the old and new rectangles. Pixel still reads through the old pixels_
  // and covered_, so both are replaced only after this loop.
  for (std::int32_t y = std::max(screen.top, covered_.top); y < std::min(screen.bottom, covered_.bottom);
       ++y) {
    for (std::int32_t x = std::max(screen.left, covered_.left); x < std::min(screen.right, covered_.right);
         ++x) {
      fitted.pixels[static_cast<std::size_t>(y - screen.top) * static_cast<std::size_t>(fitted.width) +
                    static_cast<std::size_t>(x - screen.left)] = Pixel(x, y);
    }
  }
  pixels_ = std::move(fitted);
  covered_ = screen;
}

// Takes screen coordinates, which may be negative, and needs them inside covered_, as it checks
// nothing. With covered_ starting at -100, x = -90 is column 10.
std::uint32_t& FakeScreen::Pixel(std::int32_t x, std::int32_t y) {
  return pixels_.pixels[static_cast<std::size_t>(y - covered_.top) * static_cast<std::size_t>(pixels_.width) +
                        static_cast<std::size_t>(x - covered_.left)];
}

void FakeScreen::GrabInto(const WindowRect& rect, ScreenGrab& into) {
  // Logged as asked, before clipping, so requests that give no pixels appear too.
  grabs.push_back(rect);
  Fit();
  // On a screen from 0 to 100, a request from 90 to 110 leaves 10 columns.
  const WindowRect part{std::max(rect.left, covered_.left), std::max(rect.top, covered_.top),
                        std::min(rect.right, covered_.right), std::min(rect.bottom, covered_.bottom)};
  into.image.pixels.clear();
  if (part.right <= part.left || part.bottom <= part.top) {
    into.origin = {rect.left, rect.top};
    into.image.width = 0;
    into.image.height = 0;
    return;
  }
  into.origin = {part.left, part.top};
  into.image.width = part.right - part.left;
  into.image.height = part.bottom - part.top;
  for (std::int32_t y = part.top; y < part.bottom; ++y) {
    const std::uint32_t* row = &Pixel(part.left, y);
    into.image.pixels.insert(into.image.pixels.end(), row, row + into.image.width);
  }
}

std::optional<std::uint32_t> FakeScreen::PixelAt(std::int32_t x, std::int32_t y) {
  // Returning before Grab keeps points off the screen out of grabs and leaves front() a pixel to
  // read.
  if (!input_.VirtualScreen().Contains({x, y})) return std::nullopt;
  const ScreenGrab grab = Grab({x, y, x + 1, y + 1});
  return grab.image.pixels.front();
}

void FakeScreen::Fill(std::uint32_t colour) {
  Fit();
  std::fill(pixels_.pixels.begin(), pixels_.pixels.end(), colour);
}

void FakeScreen::SetPixel(std::int32_t x, std::int32_t y, std::uint32_t colour) {
  Fit();
  if (covered_.Contains({x, y})) Pixel(x, y) = colour;
}

void FakeScreen::Paste(const PixelImage& picture, ScreenPoint at) {
  Fit();
  for (std::int32_t y = 0; y < picture.height; ++y) {
    for (std::int32_t x = 0; x < picture.width; ++x) {
      const ScreenPoint p{at.x + x, at.y + y};
      if (covered_.Contains(p)) Pixel(p.x, p.y) = picture.At(x, y);
    }
  }
}

std::string FakeScreen::PictureBytes(const PixelImage& picture, PictureFormat format) {
  // Each picture gets bytes of its own behind the format's signature, so equal pictures still have
  // different files, as the same picture saved twice by different programs would.
  std::string bytes =
      format == PictureFormat::kPng ? std::string("\x89PNG\r\n\x1a\n", 8) : "BM" + std::string(12, '\0');
  // Nothing is taken out of made_, so its size is a number no earlier picture had.
  bytes += "fake picture " + std::to_string(made_.size());
  made_.emplace(bytes, picture);
  return bytes;
}

std::optional<PixelImage> FakeScreen::DecodePicture(std::string_view bytes) {
  const auto found = made_.find(bytes);
  if (found == made_.end()) return std::nullopt;
  PixelImage picture = found->second;
  // Only the copy loses its top byte; the stored picture keeps it.
  for (std::uint32_t& pixel : picture.pixels) pixel &= 0x00FFFFFF;
  return picture;
}

std::optional<std::string> FakeScreen::EncodePng(const PixelImage& image) {
  if (image.width <= 0 || image.height <= 0) return std::nullopt;
  return PictureBytes(image, PictureFormat::kPng);
}

}  // namespace tapwright::testing
