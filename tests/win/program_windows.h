#pragma once
#include <windows.h>

#include <vector>

namespace tapwright::testing {

// The visible top-level windows of a class, whoever shows them.
std::vector<HWND> VisibleWindowsOfClass(const wchar_t* className);

// The first window below parent, at any depth, whose control id is id; nullptr if none.
HWND FindById(HWND parent, int id);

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
