/*
 * Writes and deletes the registry keys that tie a file extension to a program; both directions
 * build the key names through TypeExtension and TypeName, so ".TPW" and "tpw" both lead to ".tpw"
 * and "tpw_auto_file".
 */
#include "options/file_association.h"

#include <string>

#include "text/utf8_text.h"

namespace tapwright {
namespace {

std::string TypeExtension(std::string_view extension) {
  if (extension.starts_with('.')) extension.remove_prefix(1);
  return ToLowerText(extension);
}

std::string TypeName(const std::string& extension) { return extension + "_auto_file"; }

}  // namespace

bool RegisterFileType(Registry& registry, std::string_view extension, std::string_view description,
                      std::string_view commandProgram, std::string_view iconFile, std::int32_t iconIndex) {
  const std::string ext = TypeExtension(extension);
  // "." alone would name no file type at all.
  if (ext.empty()) return false;
  const std::string type = TypeName(ext);
  if (!registry.WriteString("." + ext, "", type).succeeded) return false;
  registry.WriteString(type, "", description);
  registry.WriteString(type + "\\DefaultIcon", "", std::string(iconFile) + "," + std::to_string(iconIndex));
  // The quotes keep a program path or file name with spaces in one piece.
  registry.WriteString(type + "\\Shell\\open\\command", "", "\"" + std::string(commandProgram) + "\" \"%1\"");
  return true;
}

void RemoveFileType(Registry& registry, std::string_view extension) {
  const std::string ext = TypeExtension(extension);
  if (ext.empty()) return;
  const std::string type = TypeName(ext);
  // Lists the intermediate keys "Shell\open" and "Shell" too, which RegisterFileType names only as
  // parts of a longer path. A key added there needs an entry here, ahead of its parent.
  for (const std::string& key : {type + "\\Shell\\open\\command", type + "\\Shell\\open", type + "\\Shell",
                                 type + "\\DefaultIcon", type, "." + ext}) {
    registry.DeleteKey(key);
  }
}

}  // namespace tapwright
