#include "platform/picture_files.h"

#include <string>

namespace tapwright {

std::string_view PictureProblemText(PictureProblem problem) {
  switch (problem) {
    case PictureProblem::kNone: return {};
    case PictureProblem::kMissing: return "ファイルがありません";
    case PictureProblem::kNotPicture: return "PNG または BMP の画像ではありません";
    case PictureProblem::kUnreadable: return "ファイルを読み込めません";
  }
  return {};
}

std::optional<PictureFormat> PictureFormatOf(std::string_view bytes) {
  constexpr std::string_view kPngSignature("\x89PNG\r\n\x1a\n", 8);
  // A BMP file header alone is 14 bytes, "BM" first.
  constexpr std::size_t kBmpFileHeaderSize = 14;
  if (bytes.starts_with(kPngSignature)) return PictureFormat::kPng;
  if (bytes.size() >= kBmpFileHeaderSize && bytes.starts_with("BM")) return PictureFormat::kBmp;
  return std::nullopt;
}

PictureRead ReadPictureFile(FileSystem& files, Screen& screen, std::string_view path) {
  if (files.GetPathKind(path) != PathKind::kFile) return {PictureProblem::kMissing, {}};
  const std::optional<std::string> bytes = files.ReadFileBytes(path);
  if (!bytes) return {PictureProblem::kUnreadable, {}};
  if (!PictureFormatOf(*bytes)) return {PictureProblem::kNotPicture, {}};
  std::optional<PixelImage> picture = screen.DecodePicture(*bytes);
  if (!picture) return {PictureProblem::kUnreadable, {}};
  return {PictureProblem::kNone, std::move(*picture)};
}

WriteOutcome WritePngFile(FileSystem& files, Screen& screen, std::string_view path, const PixelImage& image) {
  if (image.width <= 0 || image.height <= 0) return {false, "画像が空です"};
  const std::optional<std::string> bytes = screen.EncodePng(image);
  if (!bytes) return {false, "PNG の画像を作れませんでした"};
  return files.ReplaceFileBytes(path, *bytes);
}

}  // namespace tapwright
