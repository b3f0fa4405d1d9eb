#include "platform/win32/win32_shell.h"

#include <windows.h>
#include <shellapi.h>
#include <shlobj.h>

#include <cstdint>
#include <string>

#include "platform/win32/wide_text.h"

namespace tapwright {
namespace {

constexpr ULONG kMask = SEE_MASK_NOCLOSEPROCESS | SEE_MASK_INVOKEIDLIST | SEE_MASK_FLAG_NO_UI;

const wchar_t* OrNull(const std::wstring& text) { return text.empty() ? nullptr : text.c_str(); }

}  // namespace

ShellOpenResult Win32Shell::Open(WindowHandle owner, std::string_view file, std::string_view parameters,
                                 std::string_view directory) {
  const std::wstring wideFile = Utf8ToWide(file);
  const std::wstring wideParameters = Utf8ToWide(parameters);
  const std::wstring wideDirectory = Utf8ToWide(directory);

  SHELLEXECUTEINFOW info{};
  info.cbSize = sizeof info;
  // The item's own context menu handler carries out the verb, as in Explorer; no UI: a missing file or
  // association is the caller's to report.
  info.fMask = kMask;
  info.hwnd = reinterpret_cast<HWND>(static_cast<std::uintptr_t>(owner));
  info.lpVerb = L"Open";
  info.lpFile = wideFile.c_str();
  info.lpParameters = OrNull(wideParameters);
  info.lpDirectory = OrNull(wideDirectory);
  info.nShow = SW_SHOW;

  bool called = ::ShellExecuteExW(&info) != 0;
  if (!called && ::GetLastError() == ERROR_INVALID_PARAMETER) {
    // Wine's shell refuses the context menu route for every file given by name, as a wrong parameter; the
    // registry's verbs, tried without it, open the same files and programs.
    info.fMask = kMask & ~SEE_MASK_INVOKEIDLIST;
    called = ::ShellExecuteExW(&info) != 0;
  }
  ShellOpenResult result;
  // hInstApp is not a handle: it carries the old ShellExecute's answer, where 32 and below are errors.
  result.succeeded = called && reinterpret_cast<std::intptr_t>(info.hInstApp) > 32;
  if (info.hProcess != nullptr) {
    result.processId = ::GetProcessId(info.hProcess);
    ::CloseHandle(info.hProcess);
  }
  return result;
}

void Win32Shell::NotifyAssociationChanged() {
  ::SHChangeNotify(SHCNE_ASSOCCHANGED, SHCNF_IDLIST, nullptr, nullptr);
}

}  // namespace tapwright
