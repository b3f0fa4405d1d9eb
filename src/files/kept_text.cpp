#include "files/kept_text.h"

#include "files/file_encoding.h"

namespace tapwright {
namespace {

constexpr std::string_view kSignature = "Tapwright kept editor text";
constexpr std::string_view kFileKey = "File=";
constexpr std::string_view kUnsavedKey = "Unsaved=";
constexpr std::string_view kLineBreak = "\r\n";

// Cuts the line before the next CR LF off bytes; nothing when no CR LF is left.
std::optional<std::string_view> TakeLine(std::string_view& bytes) {
  const std::size_t end = bytes.find(kLineBreak);
  if (end == std::string_view::npos) return std::nullopt;
  const std::string_view line = bytes.substr(0, end);
  bytes.remove_prefix(end + kLineBreak.size());
  return line;
}

}  // namespace

std::string EncodeKeptText(const KeptText& kept) {
  std::string bytes(MarkOf(FileEncoding::kUtf8));
  bytes.append(kSignature).append(kLineBreak);
  bytes.append(kFileKey).append(kept.file).append(kLineBreak);
  bytes.append(kUnsavedKey).append(kept.unsaved ? "1" : "0").append(kLineBreak);
  bytes.append(kLineBreak);
  return bytes.append(kept.text);
}

std::optional<KeptText> DecodeKeptText(std::string_view bytes) {
  const std::string_view mark = MarkOf(FileEncoding::kUtf8);
  if (!bytes.starts_with(mark)) return std::nullopt;
  bytes.remove_prefix(mark.size());
  if (TakeLine(bytes) != kSignature) return std::nullopt;
  KeptText kept;
  // Header lines up to the empty one; a key this version does not know is passed over.
  for (std::optional<std::string_view> line = TakeLine(bytes); line; line = TakeLine(bytes)) {
    if (line->empty()) {
      kept.text = bytes;
      return kept;
    }
    if (line->starts_with(kFileKey)) kept.file = line->substr(kFileKey.size());
    if (line->starts_with(kUnsavedKey)) kept.unsaved = line->substr(kUnsavedKey.size()) != "0";
  }
  // Cut before its text began.
  return std::nullopt;
}

std::optional<KeptText> ReadKeptText(FileSystem& files, std::string_view path) {
  const std::optional<std::string> bytes = files.ReadFileBytes(path);
  if (!bytes) return std::nullopt;
  return DecodeKeptText(*bytes);
}

WriteOutcome WriteKeptText(FileSystem& files, std::string_view path, const KeptText& kept) {
  return files.ReplaceFileBytes(path, EncodeKeptText(kept));
}

}  // namespace tapwright
