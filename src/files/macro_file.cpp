#include "files/macro_file.h"

namespace tapwright {
namespace {

// No code page 932 character starts with the byte 0xEF, so a code page 932 file never begins with the mark.
constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

}  // namespace

std::optional<std::string> ReadMacroFile(FileSystem& files, TextCodec& codec, std::string_view path) {
  std::optional<std::string> bytes = files.ReadFileBytes(path);
  if (!bytes) return std::nullopt;
  if (bytes->starts_with(kUtf8Mark)) return bytes->substr(kUtf8Mark.size());
  return codec.DecodeCp932(*bytes);
}

std::string ReadMacroFileOrEmpty(FileSystem& files, TextCodec& codec, std::string_view path) {
  return ReadMacroFile(files, codec, path).value_or(std::string());
}

WriteOutcome WriteMacroFile(FileSystem& files, TextCodec& codec, std::string_view path,
                            std::string_view text) {
  std::string bytes;
  if (std::optional<std::string> encoded = codec.EncodeCp932(text)) {
    bytes = std::move(*encoded);
  } else {
    bytes.append(kUtf8Mark).append(text);
  }
  bytes += "\r\n";
  return files.ReplaceFileBytes(path, bytes);
}

}  // namespace tapwright
