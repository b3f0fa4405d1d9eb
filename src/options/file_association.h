#pragma once
#include <cstdint>
#include <string_view>

#include "platform/registry.h"

namespace tapwright {

// Ties a file extension to a program in the current user's classes: ".ext" names the type "ext_auto_file",
// which carries the description, the icon ("file,index") and the open command ("program" "%1"). The
// extension is lower-cased and loses one leading ".". True when the extension's own key was written; when
// it was not, nothing more is written. The later writes are attempted whatever becomes of each.
bool RegisterFileType(Registry& registry, std::string_view extension, std::string_view description,
                      std::string_view commandProgram, std::string_view iconFile, std::int32_t iconIndex);

// Deletes what RegisterFileType wrote for the extension, the deepest keys first; keys that are not there are
// no matter.
void RemoveFileType(Registry& registry, std::string_view extension);

}  // namespace tapwright
