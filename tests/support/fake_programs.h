#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/processes.h"
#include "platform/shell.h"

namespace tapwright::testing {

// What the program asked the shell to open, answered with a result the test chooses, and how often it said
// that associations changed. It does not model associations or search paths: every request gets `result`.
class FakeShell final : public Shell {
 public:
  struct Request {
    WindowHandle owner = 0;
    std::string file;
    std::string parameters;
    std::string directory;
    friend bool operator==(const Request&, const Request&) = default;
  };
  ShellOpenResult Open(WindowHandle owner, std::string_view file, std::string_view parameters,
                       std::string_view directory) override {
    requests.push_back({owner, std::string(file), std::string(parameters), std::string(directory)});
    return result;
  }
  void NotifyAssociationChanged() override { ++associationNotifications; }

  ShellOpenResult result{.succeeded = true, .processId = 0};
  std::vector<Request> requests;
  int associationNotifications = 0;
};

// Programs started by command line, each answered with `startResult`; the program's own folder; and the
// integrity level of each process: the usual level unless `integrityLevels` says otherwise (nullopt: the
// process cannot be looked at); 0 is the program's own.
class FakeProcesses final : public Processes {
 public:
  std::optional<std::uint32_t> StartProgram(std::string_view commandLine) override {
    started.emplace_back(commandLine);
    return startResult;
  }
  std::string ProgramFolder() override { return programFolder; }
  std::optional<ProgramVersion> Version() override { return version; }
  std::optional<std::uint32_t> IntegrityLevelOf(std::uint32_t processId) override {
    ++integrityLooks;
    const auto found = integrityLevels.find(processId);
    return found == integrityLevels.end() ? std::optional<std::uint32_t>(kUsualIntegrityLevel)
                                          : found->second;
  }

  std::optional<std::uint32_t> startResult = 40;
  std::vector<std::string> started;
  std::string programFolder = "C:\\Tapwright";
  std::optional<ProgramVersion> version = ProgramVersion{1, 2, 3};
  static constexpr std::uint32_t kUsualIntegrityLevel = 0x2000;  // medium
  std::map<std::uint32_t, std::optional<std::uint32_t>> integrityLevels;
  int integrityLooks = 0;
};

}  // namespace tapwright::testing
