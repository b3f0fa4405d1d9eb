/*
 * Converts between byte strings and UTF-16 with two system calls each time: the first asks for the
 * length, the second fills a string of that size. Both UTF-8 to UTF-16 functions go through
 * BytesToWide and differ in how they treat malformed input.
 */
#include "platform/win32/wide_text.h"

#include <windows.h>

#include <climits>

namespace tapwright {

std::optional<std::wstring> BytesToWide(std::uint32_t codePage, std::string_view bytes, bool exact) {
  // The system call reports a zero length as an error, so empty input is answered before it could
  // look like a failure.
  if (bytes.empty()) return std::wstring();
  if (bytes.size() > static_cast<std::size_t>(INT_MAX)) return std::nullopt;
  const DWORD flags = exact ? MB_ERR_INVALID_CHARS : 0;
  const int inLength = static_cast<int>(bytes.size());
  const int length = MultiByteToWideChar(codePage, flags, bytes.data(), inLength, nullptr, 0);
  if (length <= 0) return std::nullopt;
  std::wstring out(static_cast<std::size_t>(length), L'\0');
  MultiByteToWideChar(codePage, flags, bytes.data(), inLength, out.data(), length);
  return out;
}

std::wstring Utf8ToWide(std::string_view text) {
  return BytesToWide(CP_UTF8, text, false).value_or(std::wstring());
}

std::optional<std::wstring> Utf8ToWideExact(std::string_view text) {
  return BytesToWide(CP_UTF8, text, true);
}

std::string WideToUtf8(std::wstring_view text) {
  // Empty input and failure both give an empty string, so a caller cannot tell them apart.
  if (text.empty() || text.size() > static_cast<std::size_t>(INT_MAX)) return std::string();
  const int inLength = static_cast<int>(text.size());
  const int length = WideCharToMultiByte(CP_UTF8, 0, text.data(), inLength, nullptr, 0, nullptr, nullptr);
  if (length <= 0) return std::string();
  std::string out(static_cast<std::size_t>(length), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.data(), inLength, out.data(), length, nullptr, nullptr);
  return out;
}

}  // namespace tapwright
