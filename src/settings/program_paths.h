#pragma once
#include <string>
#include <string_view>

namespace tapwright {

// folder, a backslash and name; no second backslash when folder already ends with one.
std::string JoinPath(std::string_view folder, std::string_view name);
// What follows the path's last backslash or slash: the file's name.
std::string_view FileNameOf(std::string_view path);

// The paths the program derives from its own folder. The settings file and the tree's folder are appended
// as they have always been, without looking at the folder's last character.
std::string IniPathFor(std::string_view programFolder);          // folder + "\setting.ini"
std::string MacroDirFor(std::string_view programFolder);         // JoinPath(folder, "Macro")
std::string MacroTreeFolderFor(std::string_view programFolder);  // folder + "\Macro\"
// Where the exit saves what a recording started by "/rec" recorded: Rec.tpw when the macro files are linked
// to the program (Linkage 8), otherwise Rec.txt, in the Macro folder.
std::string RecordFilePathFor(std::string_view programFolder, bool linked);
// Where the editor's text is kept between runs, beside the settings file.
std::string KeptTextPathFor(std::string_view programFolder);

}  // namespace tapwright
