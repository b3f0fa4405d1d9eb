#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/file_dialogs.h"

namespace tapwright {

// The type list of "名前を付けて保存": macro files first when they are associated with the program
// (linkage 8), text files first otherwise.
DialogFilter SaveAsFilter(std::int32_t linkage);
// The type list of "ファイルを開く": every file first.
DialogFilter OpenFilter();

// The text after the last "." of name; "" when there is none.
std::string GetExtension(std::string_view name);

// path with the extension of the chosen entry's pattern appended, unless its name already ends with the
// extension of any entry, in any letter case (a.TPW stays a.TPW, a.csv becomes a.csv.txt). A pattern without
// a plain extension ("*.*") or an index outside the list adds nothing.
std::string WithFilterExtension(std::string_view path, const DialogFilter& filter, std::int32_t filterIndex);

}  // namespace tapwright
