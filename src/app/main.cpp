#include <windows.h>

#include <string>
#include <string_view>

#include "app/play_command_line.h"
#include "platform/win32/wide_text.h"
#include "platform/win32/win32_platform.h"

namespace {

bool IsOpenStream(HANDLE handle) {
  return handle != nullptr && handle != INVALID_HANDLE_VALUE && GetFileType(handle) != FILE_TYPE_UNKNOWN;
}

// A redirected standard error is used as it is; otherwise the console of whoever started the program.
HANDLE StandardError() {
  HANDLE handle = GetStdHandle(STD_ERROR_HANDLE);
  if (IsOpenStream(handle)) return handle;
  if (!AttachConsole(ATTACH_PARENT_PROCESS)) return nullptr;
  handle = GetStdHandle(STD_ERROR_HANDLE);
  return IsOpenStream(handle) ? handle : nullptr;
}

bool WriteLine(HANDLE stream, std::string_view message) {
  DWORD mode = 0;
  DWORD written = 0;
  if (GetConsoleMode(stream, &mode)) {
    const std::wstring line = tapwright::Utf8ToWide(message) + L"\r\n";
    return WriteConsoleW(stream, line.data(), static_cast<DWORD>(line.size()), &written, nullptr) != 0;
  }
  const std::string line = std::string(message) + "\r\n";
  return WriteFile(stream, line.data(), static_cast<DWORD>(line.size()), &written, nullptr) != 0;
}

// A message box only when no stream can take the message, so a scripted run never waits for a click.
void TellUser(std::string_view message) {
  if (HANDLE stream = StandardError(); stream != nullptr && WriteLine(stream, message)) return;
  MessageBoxW(nullptr, tapwright::Utf8ToWide(message).c_str(), L"Tapwright", MB_OK | MB_ICONWARNING);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  tapwright::Win32Platform system;
  const tapwright::CommandLineOutcome outcome =
      tapwright::PlayCommandLine(system.platform(), tapwright::WideToUtf8(GetCommandLineW()));
  if (!outcome.message.empty()) TellUser(outcome.message);
  return outcome.exitStatus;
}
