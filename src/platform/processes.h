#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tapwright {

// The version of the program file, as its version resource gives it.
struct ProgramVersion {
  std::uint32_t major = 0;
  std::uint32_t minor = 0;
  std::uint32_t revision = 0;
  friend bool operator==(const ProgramVersion&, const ProgramVersion&) = default;
};

// Starting programs, and where this program lives.
class Processes {
 public:
  virtual ~Processes() = default;
  // Starts a program from a whole command line, its window shown normally. Its process id, or nothing when
  // it cannot start.
  virtual std::optional<std::uint32_t> StartProgram(std::string_view commandLine) = 0;
  // The folder of Tapwright.exe, without a trailing backslash.
  virtual std::string ProgramFolder() = 0;
  // Nothing when the program file carries no version.
  virtual std::optional<ProgramVersion> Version() = 0;
  // The integrity level of a process, which decides whether the system lets this program's input reach its
  // windows: the last sub-authority of its token's integrity label (0x2000 medium, 0x3000 high). Nothing
  // when the process or its token cannot be opened for the look. 0 asks for this program's own level.
  virtual std::optional<std::uint32_t> IntegrityLevelOf(std::uint32_t processId) = 0;
};

}  // namespace tapwright
