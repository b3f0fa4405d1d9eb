#pragma once
#include "platform/shell.h"
#include "platform/win32/com_apartment.h"

namespace tapwright {

// ShellExecuteEx, which hands some files to shell extensions: those need COM on the calling thread, so this
// object keeps the thread that creates it in an apartment, and is used from that thread only.
class Win32Shell final : public Shell {
 public:
  ShellOpenResult Open(WindowHandle owner, std::string_view file, std::string_view parameters,
                       std::string_view directory) override;
  void NotifyAssociationChanged() override;

 private:
  ComApartment apartment_;
};

}  // namespace tapwright
