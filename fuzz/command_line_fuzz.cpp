// The command line comes from whoever starts the program.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "settings/setting_keys.h"
#include "shell/command_line.h"

namespace {

// Two paths exist; everything else is missing.
class TwoPaths final : public tapwright::FileSystem {
 public:
  // Compares the exact text, so "A.TPW" or ".\\a.tpw" counts as missing.
  tapwright::PathKind GetPathKind(std::string_view path) override {
    if (path == "a.tpw") return tapwright::PathKind::kFile;
    if (path == "dir") return tapwright::PathKind::kFolder;
    return tapwright::PathKind::kMissing;
  }
  bool IsReadOnly(std::string_view) override { return false; }
  std::optional<std::string> ReadFileBytes(std::string_view) override { return std::nullopt; }
  tapwright::WriteOutcome ReplaceFileBytes(std::string_view, std::string_view) override { return {}; }
  tapwright::WriteOutcome CreateFolder(std::string_view) override { return {}; }
  std::optional<std::vector<tapwright::FolderEntry>> ListFolder(std::string_view) override {
    return std::nullopt;
  }
};

// Nothing may happen after a macro was played: the program ends then.
class Actions final : public tapwright::CommandLineActions {
 public:
  // Traps on a second macro, and on a path that GetPathKind reports as missing. A folder is
  // accepted here as well as a file.
  void PlayMacro(const std::string& path) override {
    if (played || (path != "a.tpw" && path != "dir")) __builtin_trap();
    played = true;
  }
  void Minimize() override { Act(); }
  void Hide() override { Act(); }
  void StartRecordingOnStart() override { Act(); }
  // The range must already hold when the call arrives, whatever number the command line gave.
  void SetSpeed(std::int32_t percent) override {
    if (percent < tapwright::setting::kSpeed.lowest || percent > tapwright::setting::kSpeed.highest)
      __builtin_trap();
    Act();
  }
  // Read once more after processing, to compare with the reported result.
  bool played = false;

 private:
  // Shared by the other actions: they may come in any order and number, but only before the macro.
  void Act() const {
    if (played) __builtin_trap();
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::string_view arguments = tapwright::ArgumentsAfterProgramName(text);
  // Taking the program name off can only shorten the text.
  if (arguments.size() > text.size()) __builtin_trap();
  std::size_t total = 0;
  for (const auto& argument : tapwright::SplitCommandLineArguments(arguments)) total += argument.size();
  if (total > arguments.size()) __builtin_trap();  // arguments are pieces of the text, never more

  // Made anew for each input, so played starts out false and no input affects the next.
  TwoPaths files;
  Actions actions;
  const tapwright::CommandLineResult result = tapwright::ProcessCommandLine(arguments, files, actions);
  // The result must say kPlayed exactly when PlayMacro was called: a claim without a call traps,
  // and so does a call that goes unreported.
  if ((result.end == tapwright::CommandLineEnd::kPlayed) != actions.played) __builtin_trap();
  const bool missing = result.end == tapwright::CommandLineEnd::kMacroMissing;
  // Traps when the two are equal, so a name must be given exactly when the macro is missing:
  // kMacroMissing with an empty name fails, and so does any other end with a name.
  if (missing == result.missingMacro.empty()) __builtin_trap();
  return 0;
}
