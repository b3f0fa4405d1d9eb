#pragma once
#include <string>
#include <string_view>

namespace tapwright {

// How a macro file's bytes hold its text: code page 932 without any mark, or a Unicode form behind its
// byte-order mark.
enum class FileEncoding { kCp932, kUtf8, kUtf16Le, kUtf16Be };

// The encoding the file's leading byte-order mark names; kCp932 when it starts with none. No code page 932
// text starts with one of the marks: 0xEF, 0xFE and 0xFF are never its first byte.
FileEncoding EncodingOf(std::string_view bytes);

// The byte-order mark of a Unicode form; "" for code page 932.
std::string_view MarkOf(FileEncoding encoding);

// UTF-16 bytes (without their mark) as UTF-8. A surrogate without its partner and an odd last byte become
// U+FFFD, so nothing stops the rest from reading.
std::string DecodeUtf16(std::string_view bytes, FileEncoding byteOrder);
// UTF-8 text as UTF-16 bytes in the order given, without a mark.
std::string EncodeUtf16(std::string_view text, FileEncoding byteOrder);

}  // namespace tapwright
