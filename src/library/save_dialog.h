#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/file_dialogs.h"

namespace tapwright {

// The path to save to, with the extension of the type the user chose last added when the name ends with none
// of the list's extensions (WithFilterExtension); "" on cancel.
// When adding the extension names an existing file, the user is asked first, as the dialog asks for the name
// it was given; declining cancels.
std::string ShowSaveDialog(FileDialogs& dialogs, WindowHandle owner, std::string_view title,
                           const DialogFilter& filter, std::int32_t filterIndex,
                           std::string_view initialFolder);

}  // namespace tapwright
