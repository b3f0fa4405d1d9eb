#include "platform/win32/win32_text_codec.h"

#include <windows.h>

#include <climits>

#include "platform/win32/wide_text.h"

namespace tapwright {
namespace {

constexpr UINT kCp932 = 932;

// Nothing when any byte does not decode.
std::optional<std::wstring> DecodeExactly(std::string_view bytes) { return BytesToWide(kCp932, bytes, true); }

// Character by character, a lead byte with its trail byte where they make one: a bad byte costs only itself.
std::wstring DecodeReplacingInvalid(std::string_view bytes) {
  std::wstring out;
  std::size_t pos = 0;
  while (pos < bytes.size()) {
    const auto lead = static_cast<BYTE>(bytes[pos]);
    if (IsDBCSLeadByteEx(kCp932, lead) && pos + 1 < bytes.size()) {
      if (const std::optional<std::wstring> pair = DecodeExactly(bytes.substr(pos, 2))) {
        out += *pair;
        pos += 2;
        continue;
      }
    }
    if (const std::optional<std::wstring> single = DecodeExactly(bytes.substr(pos, 1))) {
      out += *single;
    } else {
      out += L'\xFFFD';
    }
    ++pos;
  }
  return out;
}

}  // namespace

std::string Win32TextCodec::DecodeCp932(std::string_view bytes) {
  if (const std::optional<std::wstring> text = DecodeExactly(bytes)) return WideToUtf8(*text);
  return WideToUtf8(DecodeReplacingInvalid(bytes));
}

std::optional<std::string> Win32TextCodec::EncodeCp932(std::string_view text) {
  if (text.empty()) return std::string();
  const std::optional<std::wstring> wide = Utf8ToWideExact(text);
  if (!wide || wide->size() > static_cast<std::size_t>(INT_MAX)) return std::nullopt;
  const int inLength = static_cast<int>(wide->size());
  BOOL usedDefault = FALSE;
  const int length = WideCharToMultiByte(kCp932, WC_NO_BEST_FIT_CHARS, wide->data(), inLength, nullptr, 0,
                                         nullptr, &usedDefault);
  // The default character stands in for what the code page cannot hold; saving that would lose text.
  if (length <= 0 || usedDefault) return std::nullopt;
  std::string out(static_cast<std::size_t>(length), '\0');
  WideCharToMultiByte(kCp932, WC_NO_BEST_FIT_CHARS, wide->data(), inLength, out.data(), length, nullptr,
                      nullptr);
  return out;
}

std::string Win32TextCodec::CaseInsensitiveSortKey(std::string_view text) {
  const std::wstring wide = Utf8ToWide(text);
  if (wide.empty() || wide.size() > static_cast<std::size_t>(INT_MAX)) return {};
  const int inLength = static_cast<int>(wide.size());
  constexpr DWORD kFlags = LCMAP_SORTKEY | NORM_IGNORECASE;
  const int length =
      LCMapStringEx(LOCALE_NAME_USER_DEFAULT, kFlags, wide.data(), inLength, nullptr, 0, nullptr, nullptr, 0);
  if (length <= 0) return {};
  std::string key(static_cast<std::size_t>(length), '\0');
  LCMapStringEx(LOCALE_NAME_USER_DEFAULT, kFlags, wide.data(), inLength, reinterpret_cast<LPWSTR>(key.data()),
                length, nullptr, nullptr, 0);
  // The key ends with a NUL byte, which adds nothing to the order.
  if (!key.empty() && key.back() == '\0') key.pop_back();
  return key;
}

}  // namespace tapwright
