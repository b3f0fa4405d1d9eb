#pragma once
#include <windows.h>

#include <string>
#include <string_view>
#include <vector>

#include "temp_folder.h"

namespace tapwright::testing {

// Tapwright.exe copied into a program folder of its own (so its setting.ini and Macro folder are the
// test's), started and driven from outside as a user would, and always ended at the end of the scope.
class TapwrightSession {
 public:
  explicit TapwrightSession(const std::wstring& builtExe);
  ~TapwrightSession();
  TapwrightSession(const TapwrightSession&) = delete;
  TapwrightSession& operator=(const TapwrightSession&) = delete;

  const TempFolder& folder() const { return folder_; }
  std::string ProgramFile(std::string_view name) const { return folder_.PathOf(name); }
  std::string Settings() const;

  // Starts the copy with these arguments (each quoted); false when it could not be started.
  bool Start(const std::vector<std::string>& arguments);
  // The system's error code of the last failed copy or start.
  DWORD StartError() const { return startError_; }
  // The main window of the started copy, shown or not, once it exists; nullptr after the time limit.
  HWND WaitForMainWindow(DWORD timeoutMs = 10000);
  HWND WaitForVisibleMainWindow(DWORD timeoutMs = 10000);
  HWND MainWindow() const { return main_; }
  DWORD ProcessId() const { return process_.dwProcessId; }

  HWND Button(const wchar_t* caption) const;
  HWND EditorEdit() const;
  HWND Splitter() const;
  // txt(0), the box labelled "ﾙｰﾌﾟ".
  HWND RepeatCountBox() const;
  // A top-level dialog (#32770) this copy shows; nullptr after the time limit.
  HWND WaitForDialog(DWORD timeoutMs = 10000) const;

  void SetEditorText(const std::wstring& text) const;
  std::wstring EditorText() const;
  void Command(int id) const;

  // Asks the window to close and waits for the process to end.
  bool Close(DWORD timeoutMs = 15000);
  // Waits for the process to end by itself.
  bool WaitForExit(DWORD timeoutMs, DWORD* exitCode = nullptr);

 private:
  TempFolder folder_;
  std::wstring exe_;
  PROCESS_INFORMATION process_{};
  HWND main_ = nullptr;
  DWORD startError_ = 0;
};

// Every top-level window of a process with that class, shown or not.
std::vector<HWND> WindowsOfProcess(DWORD processId, const wchar_t* className);
std::wstring WindowText(HWND window);
// The texts of a dialog's static controls, joined by new lines.
std::wstring DialogMessage(HWND dialog);
std::string ReadFileBytes(const std::string& path);

}  // namespace tapwright::testing
