/*
 * Makes a folder for one test and deletes it with its contents when the object goes. The process
 * id and a counter in the name keep apart folders of test programs running side by side and of one
 * program.
 */
#include "temp_folder.h"

#include <windows.h>

#include <atomic>
#include <filesystem>
#include <stdexcept>
#include <system_error>

#include "platform/win32/wide_text.h"

namespace tapwright::testing {

TempFolder::TempFolder() {
  static std::atomic<int> counter{0};
  wchar_t base[MAX_PATH + 1];
  const DWORD length = GetTempPathW(MAX_PATH + 1, base);
  // For a buffer that is too small GetTempPathW returns the size it needs, so a length above
  // MAX_PATH is a failure too.
  if (length == 0 || length > MAX_PATH) throw std::runtime_error("GetTempPathW failed");
  std::wstring folder = base;
  if (!folder.empty() && folder.back() == L'\\') folder.pop_back();
  folder +=
      L"\\tapwright-テスト-" + std::to_wstring(GetCurrentProcessId()) + L"-" + std::to_wstring(++counter);
  if (!CreateDirectoryW(folder.c_str(), nullptr)) throw std::runtime_error("CreateDirectoryW failed");
  path_ = WideToUtf8(folder);
}

TempFolder::~TempFolder() {
  // With an error code remove_all reports a failed deletion without throwing, which a destructor
  // must not do.
  std::error_code ignored;
  std::filesystem::remove_all(std::filesystem::path(Utf8ToWide(path_)), ignored);
}

bool WriteFileBytes(const std::string& path, std::string_view bytes) {
  HANDLE file = CreateFileW(Utf8ToWide(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  DWORD written = 0;
  const bool ok = WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
                  written == bytes.size();
  // CloseHandle stands first so that the file is closed even after a failed write.
  return CloseHandle(file) && ok;
}

}  // namespace tapwright::testing
