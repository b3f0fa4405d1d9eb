/*
 * Turns UTF-8 into code page 932 bytes by way of UTF-16, asking WideCharToMultiByte for the length
 * first and then filling a string of exactly that size.
 */
#include "code_page_932.h"

#include <windows.h>

#include "platform/win32/wide_text.h"

namespace tapwright::testing {

std::string Cp932Bytes(const std::string& utf8) {
  const std::wstring wide = Utf8ToWide(utf8);
  const int size =
      WideCharToMultiByte(932, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0, nullptr, nullptr);
  std::string bytes(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(932, 0, wide.data(), static_cast<int>(wide.size()), bytes.data(), size, nullptr,
                      nullptr);
  return bytes;
}

}  // namespace tapwright::testing
