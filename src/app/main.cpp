#include <windows.h>
#include <commctrl.h>
#include <ole2.h>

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

int RunMessageLoop(const tapwright::MainWindow& window) {
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    if (window.hwnd() != nullptr && TranslateAcceleratorW(window.hwnd(), window.Accelerators(), &message))
      continue;
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  return 0;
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
  if (!window.Start(tapwright::ArgumentsAfterProgramName(commandLine))) return 0;
  return RunMessageLoop(window);
}
