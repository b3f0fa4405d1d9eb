#pragma once
#include <cstdint>
#include <string_view>

#include "platform/window_handle.h"

namespace tapwright {

struct ShellOpenResult {
  bool succeeded = false;
  // The started program's process; 0 when none came back (a document opened in a running program, say).
  std::uint32_t processId = 0;
};

// Opening files, folders, web addresses and programs the way the desktop does.
class Shell {
 public:
  virtual ~Shell() = default;
  // The "Open" verb of the file's association (ShellExecuteEx), shown normally; the system shows no error
  // dialog of its own. owner: the window that dialogs of the opened program belong to, 0 for none.
  virtual ShellOpenResult Open(WindowHandle owner, std::string_view file, std::string_view parameters,
                               std::string_view directory) = 0;
  // Tells the desktop that file associations changed, so that it shows the new icons and types at once.
  virtual void NotifyAssociationChanged() = 0;
};

}  // namespace tapwright
