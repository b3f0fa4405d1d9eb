#include "player/script_check.h"

#include <utility>

#include "settings/program_paths.h"

namespace tapwright {

ScriptCheckContext::ScriptCheckContext(FileSystem& files, TextCodec& codec, std::string macroFolder)
    : files_(&files), codec_(&codec), macroFolder_(std::move(macroFolder)) {}

ScriptCheckContext ScriptCheckContext::For(Platform& platform) {
  return ScriptCheckContext(platform.files, platform.codec, MacroDirFor(platform.processes.ProgramFolder()));
}

std::vector<LineFinding> CheckScript(std::string_view script, const ScriptCheckContext& context) {
  (void)script;
  (void)context;
  return {};
}

}  // namespace tapwright
