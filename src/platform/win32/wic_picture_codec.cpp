#include "platform/win32/wic_picture_codec.h"

#include <cstdint>
#include <limits>
#include <vector>

namespace tapwright {
namespace {

// Bigger pictures than this (a 16384-pixel square) are refused before any memory is taken for them.
constexpr std::uint64_t kMostPixels = std::uint64_t{1} << 28;
constexpr std::uint32_t kColourBits = 0x00FFFFFF;

}  // namespace

IWICImagingFactory* WicPictureCodec::Factory() {
  if (!factory_) {
    ::CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_IWICImagingFactory,
                       reinterpret_cast<void**>(factory_.put()));
  }
  return factory_.get();
}

std::optional<PixelImage> WicPictureCodec::Decode(std::string_view bytes, PictureFormat format) {
  IWICImagingFactory* factory = Factory();
  if (factory == nullptr || bytes.size() > std::numeric_limits<DWORD>::max()) return std::nullopt;
  ComRef<IWICStream> stream;
  if (FAILED(factory->CreateStream(stream.put()))) return std::nullopt;
  // WIC only reads the buffer, though the call's type says otherwise.
  BYTE* data = reinterpret_cast<BYTE*>(const_cast<char*>(bytes.data()));
  if (FAILED(stream.get()->InitializeFromMemory(data, static_cast<DWORD>(bytes.size())))) return std::nullopt;

  // The decoder of the format the content showed, so a file of another format is never taken for a picture.
  const GUID& container = format == PictureFormat::kPng ? GUID_ContainerFormatPng : GUID_ContainerFormatBmp;
  ComRef<IWICBitmapDecoder> decoder;
  ComRef<IWICBitmapFrameDecode> frame;
  ComRef<IWICFormatConverter> converter;
  if (FAILED(factory->CreateDecoder(container, nullptr, decoder.put())) ||
      FAILED(decoder.get()->Initialize(stream.get(), WICDecodeMetadataCacheOnDemand)) ||
      FAILED(decoder.get()->GetFrame(0, frame.put())) ||
      FAILED(factory->CreateFormatConverter(converter.put())) ||
      FAILED(converter.get()->Initialize(frame.get(), GUID_WICPixelFormat32bppBGRA, WICBitmapDitherTypeNone,
                                         nullptr, 0.0, WICBitmapPaletteTypeCustom))) {
    return std::nullopt;
  }
  UINT width = 0;
  UINT height = 0;
  if (FAILED(converter.get()->GetSize(&width, &height)) || width == 0 || height == 0 ||
      std::uint64_t{width} * height > kMostPixels) {
    return std::nullopt;
  }
  PixelImage image;
  image.width = static_cast<std::int32_t>(width);
  image.height = static_cast<std::int32_t>(height);
  image.pixels.resize(std::size_t{width} * height);
  // 32bppBGRA in memory is 0xAARRGGBB in a little-endian word: the colour needs only its alpha taken off.
  if (FAILED(converter.get()->CopyPixels(nullptr, width * 4, static_cast<UINT>(image.pixels.size() * 4),
                                         reinterpret_cast<BYTE*>(image.pixels.data())))) {
    return std::nullopt;
  }
  for (std::uint32_t& pixel : image.pixels) pixel &= kColourBits;
  return image;
}

std::optional<std::string> WicPictureCodec::EncodePng(const PixelImage& image) {
  IWICImagingFactory* factory = Factory();
  if (factory == nullptr || image.width <= 0 || image.height <= 0 ||
      static_cast<std::uint64_t>(image.width) * static_cast<std::uint64_t>(image.height) > kMostPixels ||
      image.pixels.size() != static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height)) {
    return std::nullopt;
  }
  ComRef<IStream> memory;
  if (FAILED(::CreateStreamOnHGlobal(nullptr, TRUE, memory.put()))) return std::nullopt;
  ComRef<IWICBitmapEncoder> encoder;
  ComRef<IWICBitmapFrameEncode> frame;
  ComRef<IPropertyBag2> options;
  if (FAILED(factory->CreateEncoder(GUID_ContainerFormatPng, nullptr, encoder.put())) ||
      FAILED(encoder.get()->Initialize(memory.get(), WICBitmapEncoderNoCache)) ||
      FAILED(encoder.get()->CreateNewFrame(frame.put(), options.put())) ||
      FAILED(frame.get()->Initialize(options.get())) ||
      FAILED(frame.get()->SetSize(static_cast<UINT>(image.width), static_cast<UINT>(image.height)))) {
    return std::nullopt;
  }
  // Three bytes a pixel, as every PNG encoder takes them: the file then has no alpha for a reader to weigh.
  WICPixelFormatGUID pixelFormat = GUID_WICPixelFormat24bppBGR;
  if (FAILED(frame.get()->SetPixelFormat(&pixelFormat)) ||
      !IsEqualGUID(pixelFormat, GUID_WICPixelFormat24bppBGR)) {
    return std::nullopt;
  }
  const UINT stride = static_cast<UINT>(image.width) * 3;
  std::vector<BYTE> rows(static_cast<std::size_t>(stride) * static_cast<std::size_t>(image.height));
  BYTE* out = rows.data();
  for (const std::uint32_t pixel : image.pixels) {
    *out++ = static_cast<BYTE>(pixel);
    *out++ = static_cast<BYTE>(pixel >> 8);
    *out++ = static_cast<BYTE>(pixel >> 16);
  }
  if (FAILED(frame.get()->WritePixels(static_cast<UINT>(image.height), stride, static_cast<UINT>(rows.size()),
                                      rows.data())) ||
      FAILED(frame.get()->Commit()) || FAILED(encoder.get()->Commit())) {
    return std::nullopt;
  }

  STATSTG status{};
  HGLOBAL global = nullptr;
  if (FAILED(memory.get()->Stat(&status, STATFLAG_NONAME)) ||
      FAILED(::GetHGlobalFromStream(memory.get(), &global))) {
    return std::nullopt;
  }
  const void* locked = ::GlobalLock(global);
  if (locked == nullptr) return std::nullopt;
  std::string bytes(static_cast<const char*>(locked), static_cast<std::size_t>(status.cbSize.QuadPart));
  ::GlobalUnlock(global);
  return bytes;
}

}  // namespace tapwright
