#pragma once
#include <string>
#include <string_view>

#include "platform/file_system.h"
#include "platform/pixel_image.h"
#include "platform/screen.h"

// Where the capture tool keeps the pictures it captures, and under which names.
namespace tapwright {

// The folder in the Macro folder that holds the captured pictures; a script names them from the Macro folder.
inline constexpr std::string_view kPictureFolderName = "画像";

// The Macro folder's picture folder, for the program in programFolder.
std::string PictureFolderFor(std::string_view programFolder);
// The file that holds the picture called name: name.png in folder.
std::string PictureFilePath(std::string_view folder, std::string_view name);
// How a script names that file: 画像\name.png.
std::string PictureScriptPath(std::string_view name);

// The name offered first: 画像1, 画像2, … the first that names no file or folder in folder.
std::string FreePictureName(FileSystem& files, std::string_view folder);

// A name the user typed, as it is to be used: spaces trimmed, a ".png" the user added taken off. problem says
// why it cannot name a file, and is empty when it can.
struct PictureName {
  std::string name;
  std::string_view problem;
};
inline constexpr std::string_view kEmptyPictureNameProblem = "画像の名前を入力してください。";
inline constexpr std::string_view kBadPictureNameProblem =
    "画像の名前には次の文字は使えません: \\ / : * ? \" < > |\r\n名前の最後に「.」も使えません。";
PictureName CheckPictureName(std::string_view typed);

// Saves the image as a PNG file at PictureFilePath(PictureFolderFor(programFolder), name), first making the
// Macro folder and its picture folder when they are missing. A file already there is replaced.
WriteOutcome SaveCapturedPicture(FileSystem& files, Screen& screen, std::string_view programFolder,
                                 std::string_view name, const PixelImage& image);

}  // namespace tapwright
