/*
 * Runs a child process to its end or its time limit and hands back its exit code and what it wrote
 * to standard error. The parent waits first and drains the pipe afterwards, through handles that
 * close themselves on every return. The path helpers turn a test program's single argument into
 * the form Windows calls accept.
 */
#include "child_process.h"

#include <windows.h>

#include <cstdio>

#include "platform/win32/wide_text.h"

namespace tapwright::testing {
namespace {

class Handle {
 public:
  Handle() = default;
  // CreateFileW reports failure as INVALID_HANDLE_VALUE; storing null instead leaves one empty
  // value for Close to test.
  explicit Handle(HANDLE handle) : handle_(handle == INVALID_HANDLE_VALUE ? nullptr : handle) {}
  ~Handle() { Close(); }
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;

  HANDLE get() const { return handle_; }
  // For calls that fill in a handle; use it only while empty, since a handle already held would be
  // overwritten unclosed.
  HANDLE* receive() { return &handle_; }
  void Close() {
    if (handle_ != nullptr) CloseHandle(handle_);
    handle_ = nullptr;
  }

 private:
  HANDLE handle_ = nullptr;
};

}  // namespace

ChildResult RunChild(const std::wstring& program, const std::wstring& commandLine, unsigned long timeoutMs) {
  ChildResult result;
  SECURITY_ATTRIBUTES inheritable{sizeof inheritable, nullptr, TRUE};
  Handle readEnd;
  Handle writeEnd;
  if (!CreatePipe(readEnd.receive(), writeEnd.receive(), &inheritable, 0)) return result;
  // The pipe made both ends inheritable, but the child needs only the write end.
  SetHandleInformation(readEnd.get(), HANDLE_FLAG_INHERIT, 0);
  Handle nul(CreateFileW(L"NUL", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                         &inheritable, OPEN_EXISTING, 0, nullptr));

  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = nul.get();
  startup.hStdOutput = nul.get();
  startup.hStdError = writeEnd.get();
  // CreateProcessW may write into the command line, so it gets a copy.
  std::wstring mutableCommandLine = commandLine;
  PROCESS_INFORMATION process{};
  if (!CreateProcessW(program.c_str(), mutableCommandLine.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                      &startup, &process)) {
    return result;
  }
  Handle processHandle(process.hProcess);
  Handle threadHandle(process.hThread);
  // Only the child holds the write end now, so reading ends when it exits.
  writeEnd.Close();

  result.finished = WaitForSingleObject(processHandle.get(), timeoutMs) == WAIT_OBJECT_0;
  if (!result.finished) {
    TerminateProcess(processHandle.get(), 1);
    // Termination is asynchronous; without this wait the exit code could still read as
    // STILL_ACTIVE.
    WaitForSingleObject(processHandle.get(), timeoutMs);
  }
  DWORD exitCode = 0;
  GetExitCodeProcess(processHandle.get(), &exitCode);
  result.exitCode = exitCode;

  char buffer[4096];
  DWORD read = 0;
  while (ReadFile(readEnd.get(), buffer, sizeof buffer, &read, nullptr) && read > 0) {
    result.standardError.append(buffer, read);
  }
  return result;
}

std::wstring WindowsPath(std::string path) {
  // "/tmp/a" becomes "Z:\tmp\a"; a relative path only has its slashes turned.
  if (path.starts_with("/")) path = "Z:" + path;
  for (char& c : path) {
    if (c == '/') c = '\\';
  }
  return Utf8ToWide(path);
}

std::optional<std::wstring> PathArgument(int argc, char** argv, const char* what) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s %s\n", argv[0], what);
    return std::nullopt;
  }
  return WindowsPath(argv[1]);
}

}  // namespace tapwright::testing
