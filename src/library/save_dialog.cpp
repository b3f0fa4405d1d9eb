/*
 * Shows the save dialog, adds a lacking extension to the answer and confirms the name that
 * results.
 */
#include "library/save_dialog.h"

#include <optional>

#include "library/dialog_filters.h"

namespace tapwright {

std::string ShowSaveDialog(FileDialogs& dialogs, WindowHandle owner, std::string_view title,
                           const DialogFilter& filter, std::int32_t filterIndex,
                           std::string_view initialFolder) {
  const std::optional<SaveDialogResult> chosen =
      dialogs.ShowSaveDialogRaw(owner, title, filter, filterIndex, initialFolder);
  if (!chosen) return {};
  std::string path = WithFilterExtension(chosen->path, filter, chosen->filterIndex);
  // With the text type chosen, "notes" becomes "notes.txt", a name the dialog has not asked about;
  // an unchanged path skips this.
  if (path != chosen->path && !dialogs.ConfirmReplace(owner, title, path)) return {};
  return path;
}

}  // namespace tapwright
