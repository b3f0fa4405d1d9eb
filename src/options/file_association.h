#pragma once
#include <cstdint>
#include <string_view>

#include "platform/registry.h"

namespace tapwright {

// A file type as the program ties it to itself in the current user's classes: ".ext" names the type
// "ext_auto_file", which carries the description, the icon ("file,index") and the open command
// ("program" "%1"). The extension is lower-cased and loses one leading ".".
struct FileType {
  std::string_view extension;
  std::string_view description;
  std::string_view commandProgram;
  std::string_view iconFile;
  std::int32_t iconIndex = 0;
};

// True when the extension's own key was written; when it was not, nothing more is written. The later
// writes are attempted whatever becomes of each.
bool RegisterFileType(Registry& registry, const FileType& type);

// Takes back what RegisterFileType wrote, the deepest keys first: a value only while it still holds what
// was written, a key only once nothing is left in it, so that what other programs keep there (the shell's
// OpenWithProgids under the extension, another program's verb under the type) stays. What is not there is
// no matter.
void RemoveFileType(Registry& registry, const FileType& type);

}  // namespace tapwright
