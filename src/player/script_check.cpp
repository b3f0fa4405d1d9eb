#include "player/script_check.h"

#include <utility>

#include "settings/program_paths.h"

namespace tapwright {

ScriptCheckContext::ScriptCheckContext(FileSystem& files, std::string macroFolder)
    : files_(&files), macroFolder_(std::move(macroFolder)) {}

ScriptCheckContext ScriptCheckContext::For(Platform& platform) {
  return ScriptCheckContext(platform.files, MacroDirFor(platform.processes.ProgramFolder()));
}

std::vector<LineFinding> CheckScript(std::string_view script, const ScriptCheckContext& context) {
  (void)script;
  (void)context;
  return {};
}

}  // namespace tapwright
