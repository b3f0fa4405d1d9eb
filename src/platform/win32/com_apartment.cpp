#include "platform/win32/com_apartment.h"

#include <windows.h>
#include <objbase.h>

namespace tapwright {

// OLE1 DDE is off: the shell would otherwise talk DDE to some programs it starts, from a hidden window that
// needs this thread's messages to be pumped.
ComApartment::ComApartment() {
  const HRESULT result = ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
  joined_ = result == S_OK || result == S_FALSE;
}

ComApartment::~ComApartment() {
  if (joined_) ::CoUninitialize();
}

}  // namespace tapwright
