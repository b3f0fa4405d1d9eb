#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace tapwright {

// Code page 932 (Shift-JIS as Windows has it), the encoding of macro files and the settings file, and the
// locale's order of texts.
class TextCodec {
 public:
  virtual ~TextCodec() = default;
  // Bytes to UTF-8; a byte sequence that is not code page 932 becomes U+FFFD and decoding goes on.
  virtual std::string DecodeCp932(std::string_view bytes) = 0;
  // UTF-8 to bytes; nothing when the text holds a character that code page 932 cannot store.
  virtual std::optional<std::string> EncodeCp932(std::string_view text) = 0;
  // A key whose byte order is the user's locale's order of texts with letter case ignored: texts that
  // differ only in case get equal keys. For sorting many texts, each converted once.
  virtual std::string CaseInsensitiveSortKey(std::string_view text) = 0;
};

}  // namespace tapwright
