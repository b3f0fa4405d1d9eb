#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "platform/file_system.h"
#include "platform/text_codec.h"

namespace tapwright {

// A macro file's text, nothing trimmed or normalised: code page 932, or UTF-8 when the file starts with the
// UTF-8 byte-order mark (which is dropped). Nothing when the file cannot be read.
std::optional<std::string> ReadMacroFile(FileSystem& files, TextCodec& codec, std::string_view path);

// As the editor loads a file: a missing, unreadable or empty file, or a folder, gives an empty text.
std::string ReadMacroFileOrEmpty(FileSystem& files, TextCodec& codec, std::string_view path);

// Stores text followed by one CR LF, in code page 932; text that code page 932 cannot hold is stored as
// UTF-8 behind the byte-order mark instead, so no character is lost. A failed write leaves the old file.
WriteOutcome WriteMacroFile(FileSystem& files, TextCodec& codec, std::string_view path,
                            std::string_view text);

}  // namespace tapwright
