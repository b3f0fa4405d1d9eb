#include "platform/win32/ui/window_dpi.h"

#include "platform/win32/ui/gdi_object.h"

namespace tapwright {
namespace {

using DpiForWindow = UINT(WINAPI*)(HWND);

// Looked up rather than imported, so that the program still starts on systems that lack it.
DpiForWindow FindDpiForWindow() {
  const HMODULE user = GetModuleHandleW(L"user32.dll");
  return user != nullptr ? reinterpret_cast<DpiForWindow>(
                               reinterpret_cast<void*>(GetProcAddress(user, "GetDpiForWindow")))
                         : nullptr;
}

}  // namespace

int WindowDpi(HWND window) {
  static const DpiForWindow dpiForWindow = FindDpiForWindow();
  if (dpiForWindow != nullptr && window != nullptr) {
    if (const UINT dpi = dpiForWindow(window); dpi != 0) return static_cast<int>(dpi);
  }
  const WindowDc screen;
  const int dpi = screen ? GetDeviceCaps(screen.get(), LOGPIXELSX) : 0;
  return dpi > 0 ? dpi : USER_DEFAULT_SCREEN_DPI;
}

}  // namespace tapwright
