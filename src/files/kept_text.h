#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "platform/file_system.h"

namespace tapwright {

// What the editor held when the program last kept it aside, so that a close, a crash or the end of the
// session loses nothing the user typed: the text, the macro file it belongs to, and whether that file (or
// the start-up macro it came from) holds it too.
struct KeptText {
  std::string text;
  // CurrentFile at the time; "" when the text belonged to no file.
  std::string file;
  // Nothing but this record holds the text: it differed from its file, or came from none.
  bool unsaved = false;
  friend bool operator==(const KeptText&, const KeptText&) = default;
};

// The record's bytes: UTF-8 behind its byte-order mark, whatever the text holds, so no character is lost;
// a few header lines, an empty line, then the text byte for byte.
std::string EncodeKeptText(const KeptText& kept);
// Nothing for bytes that are no such record (another file under the name, or one from a later version).
std::optional<KeptText> DecodeKeptText(std::string_view bytes);

// Nothing when the file is missing, cannot be read or holds no record.
std::optional<KeptText> ReadKeptText(FileSystem& files, std::string_view path);
// Replaces the file at once, never leaving half a record.
WriteOutcome WriteKeptText(FileSystem& files, std::string_view path, const KeptText& kept);

}  // namespace tapwright
