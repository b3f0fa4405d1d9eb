#include "player/sub_macro.h"

#include "files/macro_file.h"
#include "script/script_error.h"
#include "settings/program_paths.h"
#include "text/utf8_text.h"

namespace tapwright {

std::optional<std::string> FindSubMacro(Platform& platform, std::string_view path) {
  if (platform.files.GetPathKind(path) != PathKind::kMissing) return std::string(path);
  std::string inMacroFolder = JoinPath(MacroDirFor(platform.processes.ProgramFolder()), path);
  if (platform.files.GetPathKind(inMacroFolder) != PathKind::kMissing) return inMacroFolder;
  return std::nullopt;
}

std::optional<std::string> LoadSubMacro(Platform& platform, std::string_view path) {
  const std::optional<std::string> found = FindSubMacro(platform, path);
  if (!found) return std::nullopt;
  std::optional<std::string> text = ReadMacroFile(platform.files, platform.codec, *found);
  if (!text || text->empty()) throw ScriptError("サブマクロを読み込めません: " + *found);
  ReplaceTabsWithSpaces(*text);
  return text;
}

}  // namespace tapwright
