#include <windows.h>
#include <commctrl.h>
#include <ole2.h>

#include <string>
#include <string_view>

#include "platform/win32/wide_text.h"
#include "platform/win32/win32_platform.h"
#include "shell/command_line.h"
#include "shell/win32/main_window.h"

namespace {

// Dropping files and text on the editor needs OLE on this thread for the program's whole life.
class OleSession {
 public:
  OleSession() : joined_(SUCCEEDED(OleInitialize(nullptr))) {}
  ~OleSession() {
    if (joined_) OleUninitialize();
  }
  OleSession(const OleSession&) = delete;
  OleSession& operator=(const OleSession&) = delete;

 private:
  bool joined_;
};

bool Usable(HANDLE handle) { return handle != nullptr && handle != INVALID_HANDLE_VALUE; }

bool WriteLine(HANDLE target, const std::wstring& line) {
  if (!Usable(target)) return false;
  DWORD written = 0;
  DWORD mode = 0;
  if (GetConsoleMode(target, &mode)) {
    return WriteConsoleW(target, line.data(), static_cast<DWORD>(line.size()), &written, nullptr) != 0;
  }
  const std::string bytes = tapwright::WideToUtf8(line);
  return WriteFile(target, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) != 0;
}

// A window program has no console of its own. The message goes to the standard error it was given (a pipe,
// a file, the terminal Wine runs in); without one, to the console of the program that started it, such as
// cmd.exe, which shows it after its prompt since it does not wait for a window program.
void ReportOnStandardError(std::string_view message) {
  const std::wstring line = tapwright::Utf8ToWide(message) + L"\r\n";
  if (WriteLine(GetStdHandle(STD_ERROR_HANDLE), line)) return;
  // Refused when the process is attached to a console already, without handles to it (so under Wine).
  if (!AttachConsole(ATTACH_PARENT_PROCESS) && GetLastError() != ERROR_ACCESS_DENIED) return;
  const HANDLE console = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE,
                                     FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
  WriteLine(console, line);
  if (Usable(console)) CloseHandle(console);
}

int RunMessageLoop(const tapwright::MainWindow& window) {
  MSG message;
  for (;;) {
    const BOOL received = GetMessageW(&message, nullptr, 0, 0);
    if (received == 0) return static_cast<int>(message.wParam);
    // A message that could not be received is lost, not the end: only WM_QUIT ends the program. Besides -1
    // this may be a fault status: Wine faults while copying in a text of a million characters sent from
    // another program and returns STATUS_ACCESS_VIOLATION.
    if (received < 0) continue;
    if (window.hwnd() != nullptr && TranslateAcceleratorW(window.hwnd(), window.Accelerators(), &message))
      continue;
    if (window.HandleDialogKeys(message)) continue;
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
  const OleSession ole;
  const INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_WIN95_CLASSES | ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&controls);
  tapwright::Win32Platform system;
  tapwright::MainWindow window(system.platform(), instance);
  // The notification area shows the window's own small pictures, which the window loads for its DPI.
  system.tray().SetIconSource([&window](tapwright::WindowIcon icon) { return window.SmallIcon(icon); });
  const std::string commandLine = tapwright::WideToUtf8(GetCommandLineW());
  const tapwright::StartOutcome outcome = window.Start(tapwright::ArgumentsAfterProgramName(commandLine));
  if (!outcome.message.empty()) ReportOnStandardError(outcome.message);
  if (!outcome.keepRunning) return outcome.exitStatus;
  return RunMessageLoop(window);
}
