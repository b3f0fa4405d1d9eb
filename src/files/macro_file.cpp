#include "files/macro_file.h"

#include "files/file_encoding.h"

namespace tapwright {
namespace {

std::string DecodeMacroBytes(TextCodec& codec, std::string_view bytes, FileEncoding encoding) {
  // The encoding must come from EncodingOf on these same bytes, which guarantees that the mark is
  // there to remove; for code page 932 the mark is empty.
  bytes.remove_prefix(MarkOf(encoding).size());
  switch (encoding) {
    case FileEncoding::kUtf8: return std::string(bytes);
    case FileEncoding::kUtf16Le:
    case FileEncoding::kUtf16Be: return DecodeUtf16(bytes, encoding);
    case FileEncoding::kCp932: break;
  }
  return codec.DecodeCp932(bytes);
}

bool EndsWithLineBreak(std::string_view text) { return text.ends_with('\n') || text.ends_with('\r'); }

}  // namespace

MacroFileText ReadMacroFileText(FileSystem& files, TextCodec& codec, std::string_view path) {
  const std::optional<std::string> bytes = files.ReadFileBytes(path);
  if (!bytes) return {MacroReadStatus::kUnreadable, {}};
  std::string text = DecodeMacroBytes(codec, *bytes, EncodingOf(*bytes));
  // Checked after decoding, since plain ASCII in UTF-16 has a zero in every second byte.
  if (text.find('\0') != std::string::npos) return {MacroReadStatus::kNotText, {}};
  return {MacroReadStatus::kRead, std::move(text)};
}

std::optional<std::string> ReadMacroFile(FileSystem& files, TextCodec& codec, std::string_view path) {
  MacroFileText read = ReadMacroFileText(files, codec, path);
  if (read.status != MacroReadStatus::kRead) return std::nullopt;
  return std::move(read.text);
}

std::string MacroReadFailureText(MacroReadStatus status, std::string_view path) {
  switch (status) {
    case MacroReadStatus::kUnreadable: return "マクロファイルを読み込めませんでした: " + std::string(path);
    case MacroReadStatus::kNotText:
      return "NUL 文字を含むため、マクロファイルとして読み込めません: " + std::string(path);
    case MacroReadStatus::kRead: break;
  }
  return {};
}

std::string StoredMacroText(std::string_view text) {
  std::string stored(text);
  if (!stored.empty() && !EndsWithLineBreak(stored)) stored += "\r\n";
  return stored;
}

bool MatchesMacroFileText(std::string_view text, std::string_view fileText) {
  return text == fileText || StoredMacroText(text) == fileText;
}

MacroWriteOutcome WriteMacroFile(FileSystem& files, TextCodec& codec, std::string_view path,
                                 std::string_view text) {
  const std::string full = StoredMacroText(text);
  const std::optional<std::string> old = files.ReadFileBytes(path);
  const FileEncoding kept = old ? EncodingOf(*old) : FileEncoding::kCp932;

  MacroWriteOutcome outcome;
  std::string bytes(MarkOf(kept));
  if (kept == FileEncoding::kUtf8) {
    bytes += full;
  } else if (kept != FileEncoding::kCp932) {
    bytes += EncodeUtf16(full, kept);
  } else if (std::optional<std::string> encoded = EncodeCp932Exactly(codec, full)) {
    bytes = std::move(*encoded);
  } else {
    bytes.append(MarkOf(FileEncoding::kUtf8)).append(full);
    outcome.madeUtf8By = FirstCp932Misfit(codec, full);
  }
  const WriteOutcome written = files.ReplaceFileBytes(path, bytes);
  outcome.succeeded = written.succeeded;
  outcome.reason = written.reason;
  if (!written.succeeded) outcome.madeUtf8By.reset();
  return outcome;
}

}  // namespace tapwright
