/*
 * Builds the paths of the settings file, the macro folder and the recording by joining text,
 * without looking at the disk.
 */
#include "settings/program_paths.h"

namespace tapwright {

std::string JoinPath(std::string_view folder, std::string_view name) {
  std::string path(folder);
  // "C:\Tools" with "a.txt" gives "C:\Tools\a.txt"; an empty folder gives "\a.txt".
  if (!path.ends_with('\\')) path += '\\';
  return path.append(name);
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

}  // namespace tapwright
