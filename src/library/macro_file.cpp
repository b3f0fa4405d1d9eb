/*
 * Reads a file's bytes and decodes them; a failed read returns nullopt before the codec is called.
 */
#include "library/macro_file.h"

namespace tapwright {

std::optional<std::string> ReadMacroFile(FileSystem& files, TextCodec& codec, std::string_view path) {
  const std::optional<std::string> bytes = files.ReadFileBytes(path);
  if (!bytes) return std::nullopt;
  return codec.DecodeCp932(*bytes);
}

}  // namespace tapwright
