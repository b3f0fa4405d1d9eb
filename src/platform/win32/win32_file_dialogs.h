#pragma once
#include "platform/file_dialogs.h"
#include "platform/win32/com_apartment.h"

namespace tapwright {

// The common dialogs of comdlg32 and the shell. The folder dialog's newer style needs COM on the calling
// thread, so this object keeps the thread that creates it in an apartment, and is used from that thread only.
class Win32FileDialogs final : public FileDialogs {
 public:
  std::string ShowOpenDialog(WindowHandle owner, std::string_view title, const DialogFilter& filter,
                             std::int32_t filterIndex, std::string_view initialFolder) override;
  std::optional<SaveDialogResult> ShowSaveDialogRaw(WindowHandle owner, std::string_view title,
                                                    const DialogFilter& filter, std::int32_t filterIndex,
                                                    std::string_view initialFolder) override;
  bool ConfirmReplace(WindowHandle owner, std::string_view title, std::string_view path) override;
  std::string ShowFolderDialog(WindowHandle owner, std::string_view title) override;
  // A path that is not valid UTF-8 is refused with ERROR_INVALID_NAME before the shell sees it.
  std::int32_t ShellFileOperation(WindowHandle owner, std::string_view from, std::string_view to,
                                  std::int32_t operation) override;

 private:
  ComApartment apartment_;
};

}  // namespace tapwright
