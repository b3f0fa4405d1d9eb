#include "platform/win32/win32_processes.h"

#include <windows.h>
#include <winver.h>

#include <cstddef>
#include <string>
#include <vector>

#include "platform/win32/wide_text.h"

namespace tapwright {
namespace {

// The longest path the system hands out, with its "\\?\" prefix.
constexpr std::size_t kLongestPathUnits = 32768;

struct KernelHandle {
  HANDLE handle = nullptr;
  ~KernelHandle() {
    if (handle != nullptr) ::CloseHandle(handle);
  }
};

std::optional<std::uint32_t> IntegrityLevelOfToken(HANDLE process) {
  KernelHandle token;
  if (!::OpenProcessToken(process, TOKEN_QUERY, &token.handle)) return std::nullopt;
  DWORD size = 0;
  ::GetTokenInformation(token.handle, TokenIntegrityLevel, nullptr, 0, &size);
  if (size < sizeof(TOKEN_MANDATORY_LABEL)) return std::nullopt;
  std::vector<std::byte> buffer(size);
  if (!::GetTokenInformation(token.handle, TokenIntegrityLevel, buffer.data(), size, &size))
    return std::nullopt;
  const auto* label = reinterpret_cast<const TOKEN_MANDATORY_LABEL*>(buffer.data());
  const PSID sid = label->Label.Sid;
  if (sid == nullptr || !::IsValidSid(sid)) return std::nullopt;
  const UCHAR count = *::GetSidSubAuthorityCount(sid);
  if (count == 0) return std::nullopt;
  return *::GetSidSubAuthority(sid, count - 1U);
}

}  // namespace

std::optional<std::uint32_t> Win32Processes::StartProgram(std::string_view commandLine) {
  // CreateProcessW may write into the command line it is given.
  std::wstring writable = Utf8ToWide(commandLine);
  // Text that converts to nothing starts no program.
  if (writable.empty()) return std::nullopt;
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESHOWWINDOW;
  startup.wShowWindow = SW_SHOWNORMAL;
  PROCESS_INFORMATION process{};
  if (!::CreateProcessW(nullptr, writable.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &process)) {
    return std::nullopt;
  }
  ::CloseHandle(process.hThread);
  ::CloseHandle(process.hProcess);
  // With both handles closed, nothing here reserves the id: once the program ends, the system may
  // give it to another process.
  return process.dwProcessId;
}

std::string Win32Processes::ProgramFolder() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = ::GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0) return std::string();
    // A path that fills the buffer may have been cut.
    if (length < path.size()) {
      path.resize(length);
      break;
    }
    // The sizes tried are 260, 520, 1040 and so on up to 33280, the first one past the limit; a
    // path that fills even that is given up.
    if (path.size() >= kLongestPathUnits) return std::string();
    path.resize(path.size() * 2);
  }
  // The folder has no trailing separator: "C:\Tools\app.exe" gives "C:\Tools".
  const std::size_t separator = path.find_last_of(L'\\');
  if (separator == std::wstring::npos) return std::string();
  path.resize(separator);
  return WideToUtf8(path);
}

std::optional<ProgramVersion> Win32Processes::Version() {
  wchar_t path[MAX_PATH];
  const DWORD length = ::GetModuleFileNameW(nullptr, path, MAX_PATH);
  // A cut path reports the full MAX_PATH and would name the wrong file.
  if (length == 0 || length >= MAX_PATH) return std::nullopt;
  DWORD ignored = 0;
  const DWORD size = ::GetFileVersionInfoSizeW(path, &ignored);
  if (size == 0) return std::nullopt;
  std::vector<std::byte> block(size);
  if (!::GetFileVersionInfoW(path, 0, size, block.data())) return std::nullopt;
  // Will point into block, so it is valid only while block lives.
  VS_FIXEDFILEINFO* fixed = nullptr;
  UINT fixedSize = 0;
  if (!::VerQueryValueW(block.data(), L"\\", reinterpret_cast<void**>(&fixed), &fixedSize) ||
      fixed == nullptr || fixedSize < sizeof(VS_FIXEDFILEINFO)) {
    return std::nullopt;
  }
  // Each DWORD holds two parts, high word first: 0x00020005 and 0x00010007 give 2, 5, 1, and the
  // fourth part, 7, is left out.
  return ProgramVersion{HIWORD(fixed->dwFileVersionMS), LOWORD(fixed->dwFileVersionMS),
                        HIWORD(fixed->dwFileVersionLS)};
}

std::optional<std::uint32_t> Win32Processes::IntegrityLevelOf(std::uint32_t processId) {
  if (processId == 0) return IntegrityLevelOfToken(::GetCurrentProcess());
  KernelHandle process{::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, processId)};
  if (process.handle == nullptr) return std::nullopt;
  return IntegrityLevelOfToken(process.handle);
}

}  // namespace tapwright
