#include "settings/settings_text.h"

#include "text/utf8_text.h"

namespace tapwright {
namespace {

bool IsValidUtf8(std::string_view text) {
  for (std::size_t pos = 0; pos < text.size();) {
    const std::size_t start = pos;
    if (NextCharacter(text, pos) == kReplacementCharacter &&
        text.substr(start, pos - start) != "\xEF\xBF\xBD") {
      return false;
    }
  }
  return true;
}

bool IsUtf16(FileEncoding encoding) {
  return encoding == FileEncoding::kUtf16Le || encoding == FileEncoding::kUtf16Be;
}

// The code unit at pos: a byte, or a UTF-16 unit in the file's byte order.
char32_t UnitAt(std::string_view bytes, std::size_t pos, FileEncoding encoding) {
  const auto first = static_cast<unsigned char>(bytes[pos]);
  if (!IsUtf16(encoding)) return first;
  const auto second = static_cast<unsigned char>(bytes[pos + 1]);
  return encoding == FileEncoding::kUtf16Be ? (first << 8) | second : (second << 8) | first;
}

struct LineEnd {
  std::size_t at = std::string_view::npos;
  std::size_t length = 0;
};

// The first CR LF, CR or LF from pos on. CR and LF are never part of a code page 932 character or of a
// UTF-8 sequence, and a UTF-16 file is looked at unit by unit, so a line end is never inside a character.
LineEnd FindLineEnd(std::string_view bytes, std::size_t pos, FileEncoding encoding) {
  const std::size_t unit = IsUtf16(encoding) ? 2 : 1;
  for (; pos + unit <= bytes.size(); pos += unit) {
    const char32_t code = UnitAt(bytes, pos, encoding);
    if (code != '\r' && code != '\n') continue;
    const bool crLf =
        code == '\r' && pos + 2 * unit <= bytes.size() && UnitAt(bytes, pos + unit, encoding) == '\n';
    return {pos, crLf ? 2 * unit : unit};
  }
  return {};
}

std::string DecodeLine(TextCodec& codec, std::string_view bytes, FileEncoding encoding) {
  switch (encoding) {
    case FileEncoding::kUtf8:
      // A line an editor left in code page 932 reads as such.
      if (IsValidUtf8(bytes)) return std::string(bytes);
      break;
    case FileEncoding::kUtf16Le:
    case FileEncoding::kUtf16Be: return DecodeUtf16(bytes, encoding);
    case FileEncoding::kCp932: break;
  }
  return codec.DecodeCp932(bytes);
}

std::optional<std::string> EncodeLine(TextCodec& codec, std::string_view text, FileEncoding encoding) {
  switch (encoding) {
    case FileEncoding::kUtf8: return std::string(text);
    case FileEncoding::kUtf16Le:
    case FileEncoding::kUtf16Be: return EncodeUtf16(text, encoding);
    case FileEncoding::kCp932: break;
  }
  return codec.EncodeCp932(text);
}

}  // namespace

SettingsText SettingsText::Decode(TextCodec& codec, std::string_view bytes) {
  SettingsText result;
  result.encoding_ = EncodingOf(bytes);
  // Every mark goes: one left behind would hide the first section now and, once a write has put back only
  // one mark, read as a mark and show it.
  const std::string_view mark = MarkOf(result.encoding_);
  while (!mark.empty() && bytes.starts_with(mark)) bytes.remove_prefix(mark.size());
  if (IsUtf16(result.encoding_) && bytes.size() % 2 != 0) result.isText_ = false;
  std::size_t pos = 0;
  while (pos < bytes.size()) {
    const LineEnd end = FindLineEnd(bytes, pos, result.encoding_);
    const std::string_view lineBytes = bytes.substr(pos, end.at == bytes.npos ? bytes.npos : end.at - pos);
    std::string text = DecodeLine(codec, lineBytes, result.encoding_);
    if (text.find('\0') != text.npos) result.isText_ = false;
    result.text_.append(text).append("\r\n");
    result.lines_.push_back({std::move(text), std::string(lineBytes)});
    if (end.at == bytes.npos) break;
    pos = end.at + end.length;
  }
  for (const Line& line : result.lines_) result.firstLine_.emplace(line.text, &line);
  return result;
}

std::optional<std::string> SettingsText::Encode(TextCodec& codec, std::string_view text) const {
  std::string bytes(MarkOf(encoding_));
  const std::string lineBreak = *EncodeLine(codec, "\r\n", encoding_);
  while (!text.empty()) {
    const std::size_t end = text.find("\r\n");
    const std::string_view line = text.substr(0, end);
    const auto found = firstLine_.find(line);
    std::optional<std::string> encoded =
        found != firstLine_.end() ? found->second->bytes : EncodeLine(codec, line, encoding_);
    if (!encoded) return std::nullopt;
    bytes.append(*encoded).append(lineBreak);
    if (end == text.npos) break;
    text.remove_prefix(end + 2);
  }
  return bytes;
}

}  // namespace tapwright
