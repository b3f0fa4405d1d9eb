/*
 * Tests whether text survives a round trip through code page 932 and locates the first character
 * that does not. The search goes line by line with the same round-trip test, and only a line that
 * fails is walked character by character. Both steps share the caller's codec.
 */
#include "files/cp932_fit.h"

#include "text/utf8_text.h"

namespace tapwright {
namespace {

std::optional<Cp932Misfit> MisfitInLine(TextCodec& codec, std::string_view line, std::int32_t lineNumber) {
  std::int32_t column = 1;
  for (std::size_t pos = 0; pos < line.size(); ++column) {
    const std::size_t start = pos;
    const char32_t ch = NextCharacter(line, pos);
    // NextCharacter has moved pos past the character, so start to pos are exactly its bytes.
    if (EncodeCp932Exactly(codec, line.substr(start, pos - start))) continue;
    Cp932Misfit misfit{{}, lineNumber, column};
    AppendUtf8(misfit.character, ch);
    return misfit;
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> EncodeCp932Exactly(TextCodec& codec, std::string_view text) {
  std::optional<std::string> bytes = codec.EncodeCp932(text);
  if (!bytes || codec.DecodeCp932(*bytes) != text) return std::nullopt;
  return bytes;
}

std::optional<Cp932Misfit> FirstCp932Misfit(TextCodec& codec, std::string_view text) {
  std::int32_t lineNumber = 1;
  // With "a\n" the second pass has start 2, equal to the size, and checks an empty last line;
  // start then becomes 3 and ends the loop.
  for (std::size_t start = 0; start <= text.size(); ++lineNumber) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    // A line at a time first: most lines fit, and a converter call per character would be slow.
    const std::string_view line = text.substr(start, end - start);
    if (!EncodeCp932Exactly(codec, line)) {
      if (std::optional<Cp932Misfit> misfit = MisfitInLine(codec, line, lineNumber)) return misfit;
    }
    start = end + 1;
  }
  return std::nullopt;
}

}  // namespace tapwright
