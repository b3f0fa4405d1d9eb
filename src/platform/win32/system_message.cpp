/*
 * Turns a system error code into UTF-8 text through a UTF-16 buffer that FormatMessageW allocates.
 */
#include "platform/win32/system_message.h"

#include <windows.h>

#include "platform/win32/wide_text.h"

namespace tapwright {

std::string SystemMessage(std::uint32_t error) {
  wchar_t* buffer = nullptr;
  // Placeholders such as %1 must stay unexpanded, as no arguments are passed.
  const DWORD length = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
      error, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
  std::wstring message = length > 0 ? std::wstring(buffer, length) : std::wstring();
  // The text is copied by now; after a failure buffer is still null, which LocalFree accepts.
  LocalFree(buffer);
  while (!message.empty() && (message.back() == L'\r' || message.back() == L'\n' || message.back() == L' ')) {
    message.pop_back();
  }
  if (message.empty()) message = L"error " + std::to_wstring(error);
  return WideToUtf8(message);
}

}  // namespace tapwright
