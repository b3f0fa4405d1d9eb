#pragma once
#include "platform/input_device.h"
#include "platform/screen.h"
#include "platform/win32/wic_picture_codec.h"

namespace tapwright {

// The screen through GDI, in the pixels the calling process sees (physical ones under per-monitor awareness),
// and pictures through WIC.
class Win32Screen final : public Screen {
 public:
  // The virtual screen's bounds come from input, their one home.
  explicit Win32Screen(InputDevice& input) : input_(input) {}

  ScreenGrab Grab(const WindowRect& rect) override;
  std::optional<std::uint32_t> PixelAt(std::int32_t x, std::int32_t y) override;
  std::optional<PixelImage> DecodePicture(std::string_view bytes) override;
  std::optional<std::string> EncodePng(const PixelImage& image) override;

 private:
  InputDevice& input_;
  WicPictureCodec codec_;
};

}  // namespace tapwright
