#include "player/sub_macro.h"

#include "files/macro_file.h"
#include "script/script_error.h"
#include "settings/program_paths.h"
#include "text/utf8_text.h"

namespace tapwright {

std::optional<std::string> FindSubMacroIn(FileSystem& files, std::string_view macroFolder,
                                          std::string_view path) {
  if (files.GetPathKind(path) != PathKind::kMissing) return std::string(path);
  std::string inMacroFolder = JoinPath(macroFolder, path);
  if (files.GetPathKind(inMacroFolder) != PathKind::kMissing) return inMacroFolder;
  return std::nullopt;
}

std::optional<std::string> FindSubMacro(Platform& platform, std::string_view path) {
  return FindSubMacroIn(platform.files, MacroDirFor(platform.processes.ProgramFolder()), path);
}

std::string InSubMacroReason(std::string_view path, std::int32_t line, std::string reason) {
  constexpr std::string_view kInSubMacro = "サブマクロ「";
  if (reason.starts_with(kInSubMacro)) return reason;
  return std::string(kInSubMacro) + std::string(path) + "」の " + std::to_string(std::int64_t{line} + 1) +
         " 行目: " + reason;
}

std::optional<std::string> LoadSubMacroIn(FileSystem& files, TextCodec& codec, std::string_view macroFolder,
                                          std::string_view path) {
  const std::optional<std::string> found = FindSubMacroIn(files, macroFolder, path);
  if (!found) return std::nullopt;
  std::optional<std::string> text = ReadMacroFile(files, codec, *found);
  if (!text || text->empty()) throw ScriptError("サブマクロを読み込めません: " + *found);
  ReplaceTabsWithSpaces(*text);
  return text;
}

std::optional<std::string> LoadSubMacro(Platform& platform, std::string_view path) {
  return LoadSubMacroIn(platform.files, platform.codec, MacroDirFor(platform.processes.ProgramFolder()),
                        path);
}

}  // namespace tapwright
