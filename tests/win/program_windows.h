#pragma once
#include <windows.h>
#include <shlobj.h>

#include <string>
#include <vector>

namespace tapwright::testing {

// The visible top-level windows of a class, whoever shows them.
std::vector<HWND> VisibleWindowsOfClass(const wchar_t* className);

// The first window below parent, at any depth, whose control id is id; nullptr if none.
HWND FindById(HWND parent, int id);

// A shell drop block as Explorer hands it over with WM_DROPFILES: file names in UTF-16, each ended by a NUL,
// then one more. The window that takes the drop frees it.
HGLOBAL DropBlock(const std::vector<std::wstring>& files);

// Waits a bounded time for the process to show a visible top-level window of the class; nullptr if none did.
HWND WaitForWindowOf(DWORD processId, const wchar_t* className);

// A program a test started by other means than its own: closed at the end of the scope, however the test
// went, and ended when it does not close.
class StartedProgram {
 public:
  explicit StartedProgram(DWORD processId);
  ~StartedProgram();
  StartedProgram(const StartedProgram&) = delete;
  StartedProgram& operator=(const StartedProgram&) = delete;

 private:
  DWORD processId_;
  // Held from the start, so the id cannot pass to another process meanwhile.
  HANDLE process_;
};

}  // namespace tapwright::testing
