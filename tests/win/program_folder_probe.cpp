// Writes Win32Processes::ProgramFolder() to standard error as UTF-8, for a test that runs a copy of this
// program from a folder of its choosing.
#include <windows.h>

#include <string>

#include "platform/win32/win32_processes.h"

int main() {
  const std::string folder = tapwright::Win32Processes().ProgramFolder();
  DWORD written = 0;
  const bool ok = WriteFile(GetStdHandle(STD_ERROR_HANDLE), folder.data(), static_cast<DWORD>(folder.size()),
                            &written, nullptr) &&
                  written == folder.size();
  return ok ? 0 : 1;
}
