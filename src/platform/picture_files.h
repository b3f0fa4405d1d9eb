#pragma once
#include <optional>
#include <string_view>

#include "platform/file_system.h"
#include "platform/pixel_image.h"
#include "platform/screen.h"

namespace tapwright {

// Why a picture file gave no picture.
enum class PictureProblem {
  kNone,
  // No file at the path (or a folder there).
  kMissing,
  // The file holds something other than a PNG or BMP picture.
  kNotPicture,
  // The file cannot be read, or its picture is damaged.
  kUnreadable,
};

// The reason in the words shown to the user, to go with the file's path; empty for kNone.
std::string_view PictureProblemText(PictureProblem problem);

enum class PictureFormat { kPng, kBmp };

// The picture format the bytes begin with, whatever the file is called; nothing for any other content.
std::optional<PictureFormat> PictureFormatOf(std::string_view bytes);

struct PictureRead {
  PictureProblem problem = PictureProblem::kNone;
  // Empty unless problem is kNone.
  PixelImage picture;
  bool ok() const { return problem == PictureProblem::kNone; }
};

// A PNG or BMP file, told apart by its content; any alpha is dropped. Paths as FileSystem takes them.
PictureRead ReadPictureFile(FileSystem& files, Screen& screen, std::string_view path);

// Saves the image as a PNG file the way ReplaceFileBytes writes (never half written); an empty image is
// refused.
WriteOutcome WritePngFile(FileSystem& files, Screen& screen, std::string_view path, const PixelImage& image);

}  // namespace tapwright
