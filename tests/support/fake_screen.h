#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/input_device.h"
#include "platform/picture_files.h"
#include "platform/screen.h"

namespace tapwright::testing {

// The screen as a picture the test paints, and a codec for pictures the test makes.
//
// It models: the pixels of the whole virtual screen (InputDevice::VirtualScreen, black until painted), which
// a test fills, sets or pastes pictures onto, at once or at a virtual time through FakeDesktop::At; grabs
// clipped to that screen; picture file bytes of either format made by PictureBytes (and PNG bytes from
// EncodePng), which decode to the image they were made from, alpha dropped, as a real file would. It does not
// model: the content of real PNG or BMP files (bytes it did not make, even a sound PNG, decode as a damaged
// picture), windows drawing themselves onto the screen, a grab the system refuses, or gaps between monitors.
// When the virtual screen changes, what lies on both the old and the new one is kept and the rest is black.
class FakeScreen final : public Screen {
 public:
  explicit FakeScreen(InputDevice& input) : input_(input) {}

  void GrabInto(const WindowRect& rect, ScreenGrab& into) override;
  std::optional<std::uint32_t> PixelAt(std::int32_t x, std::int32_t y) override;
  std::optional<PixelImage> DecodePicture(std::string_view bytes) override;
  std::optional<std::string> EncodePng(const PixelImage& image) override;

  // Colours are 0x00RRGGBB; what falls off the screen is dropped.
  void Fill(std::uint32_t colour);
  void SetPixel(std::int32_t x, std::int32_t y, std::uint32_t colour);
  // Paints the picture with its top-left pixel at a screen point.
  void Paste(const PixelImage& picture, ScreenPoint at);
  // The bytes of a file of that format that holds the picture, for FakeDesktop::AddFile.
  std::string PictureBytes(const PixelImage& picture, PictureFormat format);

  // Every rectangle asked of GrabInto (and Grab), in order; PixelAt asks for its pixel's when it is on the
  // screen.
  std::vector<WindowRect> grabs;

 private:
  // Keeps the pixels covering the virtual screen as it is now.
  void Fit();
  std::uint32_t& Pixel(std::int32_t x, std::int32_t y);

  InputDevice& input_;
  WindowRect covered_;
  PixelImage pixels_;
  // The pictures PictureBytes made, by their bytes.
  std::map<std::string, PixelImage, std::less<>> made_;
};

}  // namespace tapwright::testing
