#include "settings/program_paths.h"

namespace tapwright {

std::string JoinPath(std::string_view folder, std::string_view name) {
  std::string path(folder);
  // "C:\Tools" with "a.txt" gives "C:\Tools\a.txt"; an empty folder gives "\a.txt".
  if (!path.ends_with('\\')) path += '\\';
  return path.append(name);
}

std::string_view FileNameOf(std::string_view path) {
  const std::size_t separator = path.find_last_of("\\/");
  return separator == std::string_view::npos ? path : path.substr(separator + 1);
}

std::string IniPathFor(std::string_view programFolder) {
  return std::string(programFolder) + "\\setting.ini";
}

std::string MacroDirFor(std::string_view programFolder) { return JoinPath(programFolder, "Macro"); }

std::string MacroTreeFolderFor(std::string_view programFolder) {
  return std::string(programFolder) + "\\Macro\\";
}

std::string RecordFilePathFor(std::string_view programFolder, bool linked) {
  return JoinPath(MacroDirFor(programFolder), linked ? "Rec.tpw" : "Rec.txt");
}

std::string KeptTextPathFor(std::string_view programFolder) {
  return JoinPath(programFolder, "KeptText.txt");
}

}  // namespace tapwright
