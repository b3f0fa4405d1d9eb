#include "platform/file_system.h"

namespace tapwright {
namespace {

char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool IsHexDigit(char c) {
  c = LowerAscii(c);
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
}

bool StartsWithFolded(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    if (LowerAscii(text[i]) != LowerAscii(prefix[i])) return false;
  }
  return true;
}

}  // namespace

bool IsReplacementFileName(std::string_view name) {
  constexpr std::string_view kSuffix = ".tmp";
  constexpr std::size_t kMostDigits = 4;
  if (!StartsWithFolded(name, kReplacementFilePrefix)) return false;
  name.remove_prefix(kReplacementFilePrefix.size());
  if (name.size() <= kSuffix.size() ||
      !StartsWithFolded(name.substr(name.size() - kSuffix.size()), kSuffix)) {
    return false;
  }
  name.remove_suffix(kSuffix.size());
  if (name.size() > kMostDigits) return false;
  for (const char c : name) {
    if (!IsHexDigit(c)) return false;
  }
  return true;
}

}  // namespace tapwright
