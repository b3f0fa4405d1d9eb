#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "files/cp932_fit.h"
#include "platform/file_system.h"
#include "platform/text_codec.h"

namespace tapwright {

enum class MacroReadStatus {
  kRead,
  // Missing, a folder, or the system refused to read it.
  kUnreadable,
  // It holds NUL characters, so it is some other kind of file: as text it would be cut at the first one.
  kNotText,
};

struct MacroFileText {
  MacroReadStatus status = MacroReadStatus::kUnreadable;
  // The text when it was read, else "".
  std::string text;
};

// A macro file's text, nothing trimmed or normalised: code page 932, or UTF-8, UTF-16 LE or UTF-16 BE when
// the file starts with that form's byte-order mark (which is dropped).
MacroFileText ReadMacroFileText(FileSystem& files, TextCodec& codec, std::string_view path);
// The text, or nothing when ReadMacroFileText gives no text.
std::optional<std::string> ReadMacroFile(FileSystem& files, TextCodec& codec, std::string_view path);

// What to tell the user when a file gave no text, in one line that names the file; "" for kRead.
std::string MacroReadFailureText(MacroReadStatus status, std::string_view path);

struct MacroWriteOutcome {
  bool succeeded = false;
  // The system's own words for a failure.
  std::string reason;
  // Set when the file now holds UTF-8 and held no Unicode form before (or did not exist): the first character
  // that code page 932 could not hold.
  std::optional<Cp932Misfit> madeUtf8By;
};

// The text as WriteMacroFile stores it: with one CR LF after it when it does not already end with a line
// break; an empty text stays empty.
std::string StoredMacroText(std::string_view text);
// The text is what the file holds, or what saving it would make of it: nothing the user changed is lost
// by leaving it.
bool MatchesMacroFileText(std::string_view text, std::string_view fileText);

// Stores StoredMacroText(text), so a file read and written again keeps its bytes. A file that starts with a
// Unicode byte-order mark keeps its form; any other is code page 932 when every character fits, UTF-8 behind
// the mark otherwise, so no character is lost. A failed write leaves the old file.
MacroWriteOutcome WriteMacroFile(FileSystem& files, TextCodec& codec, std::string_view path,
                                 std::string_view text);

}  // namespace tapwright
