#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/window_handle.h"

namespace tapwright {

// One entry of a file dialog's type list: the text the user sees and the pattern it stands for.
struct FilterPair {
  std::string description;
  std::string pattern;
  friend bool operator==(const FilterPair&, const FilterPair&) = default;
};
using DialogFilter = std::vector<FilterPair>;

struct SaveDialogResult {
  std::string path;
  // The entry of the type list chosen last, counted from 1.
  std::int32_t filterIndex = 1;
  friend bool operator==(const SaveDialogResult&, const SaveDialogResult&) = default;
};

// The system's common dialogs, modal to owner. Filter indices count entries from 1.
class FileDialogs {
 public:
  virtual ~FileDialogs() = default;
  // The full path of an existing file; "" when the user cancels.
  virtual std::string ShowOpenDialog(WindowHandle owner, std::string_view title, const DialogFilter& filter,
                                     std::int32_t filterIndex, std::string_view initialFolder) = 0;
  // The path as the user left it, in a folder that exists, after the user agreed to replace an existing file;
  // nothing when the user cancels.
  virtual std::optional<SaveDialogResult> ShowSaveDialogRaw(WindowHandle owner, std::string_view title,
                                                            const DialogFilter& filter,
                                                            std::int32_t filterIndex,
                                                            std::string_view initialFolder) = 0;
  // Whether a file may be replaced that the save dialog could not ask about, because the program added its
  // extension to the name afterwards: true when no file of that name exists or the user agrees.
  virtual bool ConfirmReplace(WindowHandle owner, std::string_view title, std::string_view path) = 0;
  // The full path of a file system folder; "" when the user cancels.
  virtual std::string ShowFolderDialog(WindowHandle owner, std::string_view title) = 0;
  // One shell copy, move, delete or rename (operation 1 to 4), with the shell's own confirmations; from and
  // to may each name several paths, separated by NUL characters; to is not used for a delete. The shell's
  // result code: 0 when it succeeded.
  virtual std::int32_t ShellFileOperation(WindowHandle owner, std::string_view from, std::string_view to,
                                          std::int32_t operation) = 0;
};

}  // namespace tapwright
