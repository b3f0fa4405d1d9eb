#include "platform/win32/win32_file_system.h"

#include <windows.h>

#include <algorithm>

#include "platform/win32/system_message.h"
#include "platform/win32/wide_text.h"

namespace tapwright {
namespace {

std::optional<std::wstring> SystemPath(std::string_view path) {
  // The system stops at the first NUL, so "a.txt", NUL, "b" would silently name a.txt instead.
  if (path.empty() || path.find('\0') != std::string_view::npos) return std::nullopt;
  return Utf8ToWideExact(path);
}

class FileHandle {
 public:
  explicit FileHandle(HANDLE handle) : handle_(handle) {}
  ~FileHandle() {
    if (valid()) CloseHandle(handle_);
  }
  FileHandle(const FileHandle&) = delete;
  FileHandle& operator=(const FileHandle&) = delete;

  bool valid() const { return handle_ != INVALID_HANDLE_VALUE; }
  HANDLE get() const { return handle_; }

 private:
  HANDLE handle_;
};

WriteOutcome Failure(DWORD error) { return {false, SystemMessage(error)}; }

// "a.txt" gives ".", "C:\dir\a.txt" gives "C:\dir", and "C:\a.txt" gives "C:\". A root keeps its
// slash because "C:" alone means the current folder of that drive.
std::wstring FolderOf(const std::wstring& path) {
  const std::size_t slash = path.find_last_of(L"\\/");
  if (slash == std::wstring::npos) return L".";
  if (slash == 0 || (slash == 2 && path[1] == L':')) return path.substr(0, slash + 1);
  return path.substr(0, slash);
}

// Separate from FileHandle because a search handle must be closed with FindClose, not CloseHandle.
class FindHandle {
 public:
  explicit FindHandle(HANDLE handle) : handle_(handle) {}
  ~FindHandle() {
    if (valid()) FindClose(handle_);
  }
  FindHandle(const FindHandle&) = delete;
  FindHandle& operator=(const FindHandle&) = delete;

  bool valid() const { return handle_ != INVALID_HANDLE_VALUE; }
  HANDLE get() const { return handle_; }

 private:
  HANDLE handle_;
};

bool IsDotEntry(const wchar_t* name) { return lstrcmpW(name, L".") == 0 || lstrcmpW(name, L"..") == 0; }

FolderEntry ToEntry(const WIN32_FIND_DATAW& found) {
  const DWORD attributes = found.dwFileAttributes;
  return {WideToUtf8(found.cFileName),
          (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ? PathKind::kFolder : PathKind::kFile,
          (attributes & FILE_ATTRIBUTE_HIDDEN) != 0, (attributes & FILE_ATTRIBUTE_SYSTEM) != 0};
}

// WriteFile takes a 32-bit count, so the data goes out in pieces of at most 1 MiB: 2.5 MiB takes
// three writes if each is complete. After a partial write the loop goes on from the first
// unwritten byte. A write of zero bytes counts as failure, as the loop might otherwise never end.
bool WriteAll(HANDLE file, std::string_view bytes) {
  while (!bytes.empty()) {
    const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1u << 20));
    DWORD written = 0;
    if (!WriteFile(file, bytes.data(), chunk, &written, nullptr) || written == 0) return false;
    bytes.remove_prefix(written);
  }
  return true;
}

}  // namespace

PathKind Win32FileSystem::GetPathKind(std::string_view path) {
  const std::optional<std::wstring> systemPath = SystemPath(path);
  if (!systemPath) return PathKind::kMissing;
  const DWORD attributes = GetFileAttributesW(systemPath->c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return PathKind::kMissing;
  return (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ? PathKind::kFolder : PathKind::kFile;
}

bool Win32FileSystem::IsReadOnly(std::string_view path) {
  const std::optional<std::wstring> systemPath = SystemPath(path);
  if (!systemPath) return false;
  const DWORD attributes = GetFileAttributesW(systemPath->c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0 &&
         (attributes & FILE_ATTRIBUTE_READONLY) != 0;
}

std::optional<std::string> Win32FileSystem::ReadFileBytes(std::string_view path) {
  const std::optional<std::wstring> systemPath = SystemPath(path);
  if (!systemPath) return std::nullopt;
  const FileHandle file(CreateFileW(systemPath->c_str(), GENERIC_READ,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file.valid()) return std::nullopt;
  // Read to the end rather than to the size seen at opening: the file may change meanwhile.
  std::string bytes;
  char buffer[64 * 1024];
  for (;;) {
    DWORD read = 0;
    if (!ReadFile(file.get(), buffer, sizeof buffer, &read, nullptr)) return std::nullopt;
    // A successful read of zero bytes marks the end of the file. An error before that discards
    // what was read, so callers never get a partial file.
    if (read == 0) return bytes;
    bytes.append(buffer, read);
  }
}

WriteOutcome Win32FileSystem::ReplaceFileBytes(std::string_view path, std::string_view bytes) {
  const std::optional<std::wstring> systemPath = SystemPath(path);
  if (!systemPath) return {false, "invalid path"};
  const DWORD attributes = GetFileAttributesW(systemPath->c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0) {
    return Failure(ERROR_ACCESS_DENIED);
  }
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    return Failure(ERROR_DIRECTORY);
  }
  wchar_t temporary[MAX_PATH + 1] = {};
  if (GetTempFileNameW(FolderOf(*systemPath).c_str(), Utf8ToWide(kReplacementFilePrefix).c_str(), 0,
                       temporary) == 0)
    return Failure(GetLastError());
  DWORD error = ERROR_SUCCESS;
  {
    const FileHandle file(
        CreateFileW(temporary, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.valid() || !WriteAll(file.get(), bytes) || !FlushFileBuffers(file.get())) {
      error = GetLastError() != ERROR_SUCCESS ? GetLastError() : ERROR_WRITE_FAULT;
    }
  }
  if (error != ERROR_SUCCESS) {
    DeleteFileW(temporary);
    return Failure(error);
  }
  if (!MoveFileExW(temporary, systemPath->c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    error = GetLastError();
    DeleteFileW(temporary);
    return Failure(error);
  }
  return {true, {}};
}

WriteOutcome Win32FileSystem::CreateFolder(std::string_view path) {
  const std::optional<std::wstring> systemPath = SystemPath(path);
  if (!systemPath) return {false, "invalid path"};
  if (CreateDirectoryW(systemPath->c_str(), nullptr)) return {true, {}};
  const DWORD error = GetLastError();
  const DWORD attributes = GetFileAttributesW(systemPath->c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
    return {true, {}};
  return Failure(error);
}

std::optional<std::vector<FolderEntry>> Win32FileSystem::ListFolder(std::string_view folder) {
  std::optional<std::wstring> pattern = SystemPath(folder);
  if (!pattern) return std::nullopt;
  // "C:\dir" becomes "C:\dir\*", while "C:\" gets no second slash and becomes "C:\*".
  if (pattern->back() != L'\\' && pattern->back() != L'/') *pattern += L'\\';
  *pattern += L'*';
  WIN32_FIND_DATAW found{};
  const FindHandle search(
      FindFirstFileExW(pattern->c_str(), FindExInfoBasic, &found, FindExSearchNameMatch, nullptr, 0));
  if (!search.valid()) {
    // Only an empty drive root has not even "." to show.
    if (GetLastError() == ERROR_FILE_NOT_FOUND && GetPathKind(folder) == PathKind::kFolder) {
      return std::vector<FolderEntry>();
    }
    return std::nullopt;
  }
  std::vector<FolderEntry> entries;
  // Opening the search has already filled in the first entry, so it is handled before the next one
  // is fetched.
  do {
    if (!IsDotEntry(found.cFileName)) entries.push_back(ToEntry(found));
  } while (FindNextFileW(search.get(), &found));
  // A listing cut short by an error would look like a folder that lost entries.
  if (GetLastError() != ERROR_NO_MORE_FILES) return std::nullopt;
  return entries;
}

}  // namespace tapwright
