#include "settings/settings_text.h"

#include "text/utf8_text.h"

namespace tapwright {
namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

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

}  // namespace

SettingsText SettingsText::Decode(TextCodec& codec, std::string_view bytes) {
  SettingsText result;
  result.utf8_ = bytes.starts_with(kUtf8Mark);
  // Every mark goes: one left behind would hide the first section now and, once a write has dropped the
  // first mark, read as a mark and show it.
  while (bytes.starts_with(kUtf8Mark)) bytes.remove_prefix(kUtf8Mark.size());
  // CR and LF are never the second byte of a code page 932 character, so lines can be cut before decoding;
  // a broken character then cannot swallow a line end.
  while (!bytes.empty()) {
    const std::size_t end = bytes.find_first_of("\r\n");
    const std::string_view lineBytes = bytes.substr(0, end);
    const bool asUtf8 = result.utf8_ && IsValidUtf8(lineBytes);
    result.lines_.push_back(
        {asUtf8 ? std::string(lineBytes) : codec.DecodeCp932(lineBytes), std::string(lineBytes)});
    result.text_.append(result.lines_.back().text).append("\r\n");
    if (end == bytes.npos) break;
    bytes.remove_prefix(end + (bytes.compare(end, 2, "\r\n") == 0 ? 2 : 1));
  }
  for (const Line& line : result.lines_) result.firstLine_.emplace(line.text, &line);
  return result;
}

std::optional<std::string> SettingsText::Encode(TextCodec& codec, std::string_view text) const {
  std::string bytes;
  while (!text.empty()) {
    const std::size_t end = text.find("\r\n");
    const std::string_view line = text.substr(0, end);
    const auto found = firstLine_.find(line);
    const Line* old = found == firstLine_.end() ? nullptr : found->second;
    std::optional<std::string> encoded;
    if (!old || utf8_) encoded = codec.EncodeCp932(line);
    if (!encoded && old) encoded = old->bytes;
    if (!encoded) return std::nullopt;
    bytes.append(*encoded).append("\r\n");
    if (end == text.npos) break;
    text.remove_prefix(end + 2);
  }
  return bytes;
}

}  // namespace tapwright
