/*
 * Recognises a file's encoding by its leading byte-order mark and converts between UTF-8 and
 * UTF-16 of either byte order. The converters neither expect nor write a mark, so a caller strips
 * it before decoding and puts it in front after encoding. Any byte order other than kUtf16Be is
 * handled as little-endian.
 */
#include "files/file_encoding.h"

#include "text/utf8_text.h"

namespace tapwright {
namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LeMark = "\xFF\xFE";
constexpr std::string_view kUtf16BeMark = "\xFE\xFF";

// Needs pos + 1 inside bytes. The bytes 42 30 give 0x3042 in little-endian order and 0x4230 in
// big-endian; going through unsigned char keeps a byte of 0x80 or more from sign-extending over
// the other half.
char16_t UnitAt(std::string_view bytes, std::size_t pos, bool bigEndian) {
  const auto first = static_cast<unsigned char>(bytes[pos]);
  const auto second = static_cast<unsigned char>(bytes[pos + 1]);
  return static_cast<char16_t>(bigEndian ? (first << 8) | second : (second << 8) | first);
}

void AppendUnit(std::string& out, char32_t unit, bool bigEndian) {
  const auto high = static_cast<char>((unit >> 8) & 0xFF);
  const auto low = static_cast<char>(unit & 0xFF);
  out += bigEndian ? high : low;
  out += bigEndian ? low : high;
}

bool IsHighSurrogate(char32_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsLowSurrogate(char32_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

}  // namespace

FileEncoding EncodingOf(std::string_view bytes) {
  if (bytes.starts_with(kUtf8Mark)) return FileEncoding::kUtf8;
  if (bytes.starts_with(kUtf16LeMark)) return FileEncoding::kUtf16Le;
  if (bytes.starts_with(kUtf16BeMark)) return FileEncoding::kUtf16Be;
  return FileEncoding::kCp932;
}

std::string_view MarkOf(FileEncoding encoding) {
  switch (encoding) {
    case FileEncoding::kUtf8: return kUtf8Mark;
    case FileEncoding::kUtf16Le: return kUtf16LeMark;
    case FileEncoding::kUtf16Be: return kUtf16BeMark;
    case FileEncoding::kCp932: break;
  }
  return {};
}

std::string DecodeUtf16(std::string_view bytes, FileEncoding byteOrder) {
  const bool bigEndian = byteOrder == FileEncoding::kUtf16Be;
  std::string out;
  out.reserve(bytes.size());
  std::size_t pos = 0;
  while (pos + 1 < bytes.size()) {
    const char32_t unit = UnitAt(bytes, pos, bigEndian);
    pos += 2;
    if (IsHighSurrogate(unit) && pos + 1 < bytes.size()) {
      // Only looked at here: when it is no low surrogate, pos stays put and the next pass decodes
      // it as a unit of its own.
      const char32_t next = UnitAt(bytes, pos, bigEndian);
      if (IsLowSurrogate(next)) {
        pos += 2;
        // Each half carries ten bits: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
        AppendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (next - 0xDC00));
        continue;
      }
    }
    AppendUtf8(out, IsHighSurrogate(unit) || IsLowSurrogate(unit) ? kReplacementCharacter : unit);
  }
  if (pos < bytes.size()) AppendUtf8(out, kReplacementCharacter);
  return out;
}

std::string EncodeUtf16(std::string_view text, FileEncoding byteOrder) {
  const bool bigEndian = byteOrder == FileEncoding::kUtf16Be;
  std::string out;
  // Enough for any text, as one ASCII byte becomes two and longer UTF-8 sequences at most keep
  // their size.
  out.reserve(text.size() * 2);
  std::size_t pos = 0;
  while (pos < text.size()) {
    const char32_t ch = NextCharacter(text, pos);
    if (ch >= 0x10000) {
      // The reverse of the decoding sum: 0x1F600 less 0x10000 is 0xF600, whose upper bits 0x3D
      // give D83D and lower ten bits 0x200 give DE00.
      AppendUnit(out, 0xD800 + ((ch - 0x10000) >> 10), bigEndian);
      AppendUnit(out, 0xDC00 + ((ch - 0x10000) & 0x3FF), bigEndian);
    } else {
      AppendUnit(out, ch, bigEndian);
    }
  }
  return out;
}

}  // namespace tapwright
