#pragma once
#include "platform/input_device.h"
#include "platform/screen.h"
#include "platform/win32/ui/gdi_object.h"
#include "platform/win32/wic_picture_codec.h"

namespace tapwright {

// The screen through GDI, in the pixels the calling process sees (physical ones under per-monitor awareness),
// and pictures through WIC. The bitmap a grab lands in is kept for the next grab of the same size: a wait
// polls the same rectangle over and over, and making a bitmap of the whole screen costs more than filling it.
class Win32Screen final : public Screen {
 public:
  // The virtual screen's bounds come from input, their one home.
  explicit Win32Screen(InputDevice& input) : input_(input) {}

  void GrabInto(const WindowRect& rect, ScreenGrab& into) override;
  std::optional<std::uint32_t> PixelAt(std::int32_t x, std::int32_t y) override;
  std::optional<PixelImage> DecodePicture(std::string_view bytes) override;
  std::optional<std::string> EncodePng(const PixelImage& image) override;

 private:
  // The kept bitmap, made anew when a grab of another size comes.
  bool FitSurface(HDC screenDc, int width, int height);

  InputDevice& input_;
  WicPictureCodec codec_;
  GdiObject<HBITMAP> surface_;
  const std::uint32_t* surfaceBits_ = nullptr;
  int surfaceWidth_ = 0;
  int surfaceHeight_ = 0;
};

}  // namespace tapwright
