#include "editing/picture_capture.h"

#include "platform/picture_files.h"
#include "settings/program_paths.h"
#include "text/utf8_text.h"

namespace tapwright {
namespace {

constexpr std::string_view kPngExtension = ".png";
// What no Windows file name may hold, besides the control characters.
constexpr std::string_view kForbiddenCharacters = "\\/:*?\"<>|";

}  // namespace

std::string PictureFolderFor(std::string_view programFolder) {
  return JoinPath(MacroDirFor(programFolder), kPictureFolderName);
}

std::string PictureFilePath(std::string_view folder, std::string_view name) {
  return JoinPath(folder, std::string(name) + std::string(kPngExtension));
}

std::string PictureScriptPath(std::string_view name) {
  return std::string(kPictureFolderName) + "\\" + std::string(name) + std::string(kPngExtension);
}

std::string FreePictureName(FileSystem& files, std::string_view folder) {
  for (int number = 1;; ++number) {
    std::string name = std::string(kPictureFolderName) + std::to_string(number);
    if (files.GetPathKind(PictureFilePath(folder, name)) == PathKind::kMissing) return name;
  }
}

PictureName CheckPictureName(std::string_view typed) {
  std::string_view name = TrimSpaces(typed);
  // The user may type the whole file name; the extension is the program's to add.
  if (name.size() >= kPngExtension.size() &&
      ToLowerText(name.substr(name.size() - kPngExtension.size())) == kPngExtension) {
    name = TrimSpaces(name.substr(0, name.size() - kPngExtension.size()));
  }
  if (name.empty()) return {{}, kEmptyPictureNameProblem};
  for (const char c : name) {
    if (static_cast<unsigned char>(c) < 0x20 || kForbiddenCharacters.find(c) != std::string_view::npos) {
      return {std::string(name), kBadPictureNameProblem};
    }
  }
  // The system drops a final dot, and the line would name a file that is not there.
  if (name.back() == '.') return {std::string(name), kBadPictureNameProblem};
  return {std::string(name), {}};
}

WriteOutcome SaveCapturedPicture(FileSystem& files, Screen& screen, std::string_view programFolder,
                                 std::string_view name, const PixelImage& image) {
  const std::string folder = PictureFolderFor(programFolder);
  for (const std::string& needed : {MacroDirFor(programFolder), folder}) {
    if (files.GetPathKind(needed) == PathKind::kFolder) continue;
    if (WriteOutcome made = files.CreateFolder(needed); !made.succeeded) return made;
  }
  return WritePngFile(files, screen, PictureFilePath(folder, name), image);
}

}  // namespace tapwright
