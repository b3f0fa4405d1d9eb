#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/pixel_image.h"
#include "platform/window_system.h"

namespace tapwright {

// A piece of the screen: where its top-left pixel is, in screen coordinates, and its pixels.
struct ScreenGrab {
  ScreenPoint origin;
  PixelImage image;
};

// The screen's pixels, and the picture format they are kept in. Coordinates are the screen's physical pixels
// (the program is aware of each monitor's scale), over the virtual screen that InputDevice::VirtualScreen
// gives. Picture files are read and written through picture_files.h, which uses the codec here.
class Screen {
 public:
  virtual ~Screen() = default;
  // The part of rect that lies on the virtual screen. When none of it does, or the system refuses (a secure
  // desktop in front), the image is empty and the origin is rect's top-left. The storage of into's pixels is
  // reused, so a wait that grabs again and again takes memory for them once.
  virtual void GrabInto(const WindowRect& rect, ScreenGrab& into) = 0;
  ScreenGrab Grab(const WindowRect& rect) {
    ScreenGrab grab;
    GrabInto(rect, grab);
    return grab;
  }
  // One pixel as 0x00RRGGBB; nothing off the virtual screen or when the system refuses.
  virtual std::optional<std::uint32_t> PixelAt(std::int32_t x, std::int32_t y) = 0;
  // The picture in a PNG or BMP file's bytes, told apart by their content, any alpha dropped; nothing for
  // other content or a damaged picture.
  virtual std::optional<PixelImage> DecodePicture(std::string_view bytes) = 0;
  // The bytes of a PNG file of the image; nothing for an empty image or when the system cannot make one.
  virtual std::optional<std::string> EncodePng(const PixelImage& image) = 0;
};

}  // namespace tapwright
