#pragma once
#include "platform/processes.h"

namespace tapwright {

class Win32Processes final : public Processes {
 public:
  // The command line goes to CreateProcess as it stands: the system finds the program as it does for Run.
  std::optional<std::uint32_t> StartProgram(std::string_view commandLine) override;
  std::string ProgramFolder() override;
  std::optional<ProgramVersion> Version() override;
  // OpenProcess with PROCESS_QUERY_LIMITED_INFORMATION, then the token's TokenIntegrityLevel.
  std::optional<std::uint32_t> IntegrityLevelOf(std::uint32_t processId) override;
};

}  // namespace tapwright
