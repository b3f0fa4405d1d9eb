#include "platform/win32/wide_text.h"

#include <windows.h>

#include <climits>

namespace tapwright {
namespace {

std::optional<std::wstring> ConvertUtf8(std::string_view text, DWORD flags) {
  if (text.empty()) return std::wstring();
  if (text.size() > static_cast<std::size_t>(INT_MAX)) return std::nullopt;
  const int inLength = static_cast<int>(text.size());
  const int length = MultiByteToWideChar(CP_UTF8, flags, text.data(), inLength, nullptr, 0);
  if (length <= 0) return std::nullopt;
  std::wstring out(static_cast<std::size_t>(length), L'\0');
  MultiByteToWideChar(CP_UTF8, flags, text.data(), inLength, out.data(), length);
  return out;
}

}  // namespace

std::wstring Utf8ToWide(std::string_view text) { return ConvertUtf8(text, 0).value_or(std::wstring()); }

std::optional<std::wstring> Utf8ToWideExact(std::string_view text) {
  return ConvertUtf8(text, MB_ERR_INVALID_CHARS);
}

std::string WideToUtf8(std::wstring_view text) {
  if (text.empty() || text.size() > static_cast<std::size_t>(INT_MAX)) return std::string();
  const int inLength = static_cast<int>(text.size());
  const int length = WideCharToMultiByte(CP_UTF8, 0, text.data(), inLength, nullptr, 0, nullptr, nullptr);
  if (length <= 0) return std::string();
  std::string out(static_cast<std::size_t>(length), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.data(), inLength, out.data(), length, nullptr, nullptr);
  return out;
}

}  // namespace tapwright
