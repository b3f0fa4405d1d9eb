#pragma once
#include <windows.h>
#include <wincodec.h>

#include <optional>
#include <string>
#include <string_view>

#include "platform/picture_files.h"
#include "platform/pixel_image.h"
#include "platform/win32/com_apartment.h"
#include "platform/win32/win32_dispatch.h"

namespace tapwright {

// PNG and BMP pictures through the system's imaging component (WIC), for the thread that makes it.
class WicPictureCodec {
 public:
  // Nothing when the bytes do not hold a whole picture of that format.
  std::optional<PixelImage> Decode(std::string_view bytes, PictureFormat format);
  std::optional<std::string> EncodePng(const PixelImage& image);

 private:
  // Made on first use, so a program that never touches a picture never loads the component.
  IWICImagingFactory* Factory();

  ComApartment apartment_;
  ComRef<IWICImagingFactory> factory_;
};

}  // namespace tapwright
