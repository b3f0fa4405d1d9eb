#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "platform/file_system.h"
#include "platform/text_codec.h"

namespace tapwright {

// A macro file's text: every byte, decoded from code page 932, nothing trimmed or normalised.
// Nothing when the file cannot be read.
std::optional<std::string> ReadMacroFile(FileSystem& files, TextCodec& codec, std::string_view path);

}  // namespace tapwright
