#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace tapwright {

// Code page 932 (Shift-JIS as Windows has it), the encoding of macro files and the settings file.
class TextCodec {
 public:
  virtual ~TextCodec() = default;
  // Bytes to UTF-8; a byte sequence that is not code page 932 becomes U+FFFD and decoding goes on.
  virtual std::string DecodeCp932(std::string_view bytes) = 0;
  // UTF-8 to bytes; nothing when the text holds a character that code page 932 cannot store.
  virtual std::optional<std::string> EncodeCp932(std::string_view text) = 0;
};

}  // namespace tapwright
