/*
 * Launches xdotool without waiting for it; the Notepad helper only builds arguments for the
 * general launcher, so true from either means started, not that keys arrived.
 */
#include "xdotool.h"

#include <windows.h>

namespace tapwright::testing {

bool StartXdotool(const std::wstring& xdotoolPath, const std::wstring& arguments) {
  // The first word fills argv[0]; CreateProcessW may write to this buffer, so it must be a mutable
  // string.
  std::wstring commandLine = L"xdotool " + arguments;
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  if (!CreateProcessW(xdotoolPath.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                      &startup, &process)) {
    return false;
  }
  // Success can still leave these handles null.
  if (process.hProcess != nullptr) CloseHandle(process.hProcess);
  if (process.hThread != nullptr) CloseHandle(process.hThread);
  return true;
}

bool PressInNotepad(const std::wstring& xdotoolPath, const std::wstring& keys) {
  // Keys are appended unquoted, so "ctrl+a Delete" becomes two key arguments, pressed in turn.
  return StartXdotool(
      xdotoolPath, L"search --onlyvisible --classname notepad.exe windowfocus --sync key --delay 50 " + keys);
}

}  // namespace tapwright::testing
