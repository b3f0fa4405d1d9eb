#pragma once
#include <optional>
#include <string>

namespace tapwright::testing {

struct ChildResult {
  bool finished = false;  // false: it was still running at the time limit and was ended
  unsigned long exitCode = 0;
  std::string standardError;  // the bytes it wrote there
};

// Runs program with the full command line given (program name first), standard input and output on NUL and
// standard error on a pipe, and waits at most timeoutMs.
ChildResult RunChild(const std::wstring& program, const std::wstring& commandLine, unsigned long timeoutMs);

// A path the build gives, as Wine sees it: the Linux root is drive Z:.
std::wstring WindowsPath(std::string path);

// The one path a test program is started with, as Wine sees it; nothing, after printing how the program is
// used, when it was not given. what: how the usage line names the path.
std::optional<std::wstring> PathArgument(int argc, char** argv, const char* what);

}  // namespace tapwright::testing
