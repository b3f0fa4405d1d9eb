// Text helpers and the code page 932 decoder see every byte of every macro file.
#include <cstddef>
#include <cstdint>
#include <string>

#include "support/iconv_text_codec.h"
#include "text/utf8_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tapwright;
  const std::string bytes(reinterpret_cast<const char*>(data), size);

  // Lower-casing keeps every byte position, which the line dispatch relies on.
  if (ToLowerText(bytes).size() != bytes.size()) __builtin_trap();
  const std::u32string decoded = DecodeUtf8(bytes);
  if (decoded.size() != CountCharacters(bytes)) __builtin_trap();
  const std::string reencoded = EncodeUtf8(decoded);
  if (decoded.find(kReplacementCharacter) == std::u32string::npos && reencoded != bytes) __builtin_trap();

  testing::IconvTextCodec codec;
  const std::string text = codec.DecodeCp932(bytes);
  if (EncodeUtf8(DecodeUtf8(text)) != text) __builtin_trap();  // the decoder gives well-formed UTF-8
  return 0;
}
