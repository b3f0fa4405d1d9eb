#include "platform/win32/win32_service_window.h"

#include <utility>

#include "platform/win32/ui/bound_window.h"
#include "platform/win32/ui/window_class.h"

namespace tapwright {
namespace {

constexpr wchar_t kClassName[] = L"TapwrightServiceWindow";

}  // namespace

ServiceWindow::ServiceWindow(std::function<bool(UINT message, WPARAM wParam, LPARAM lParam)> handler)
    : handler_(std::move(handler)) {
  const HINSTANCE instance = GetModuleHandleW(nullptr);
  if (!RegisterWindowClass(instance, kClassName, BoundWindowProcedure<ServiceWindow>, nullptr, nullptr))
    return;
  window_.Reset(CreateWindowExW(WS_EX_TOOLWINDOW, kClassName, L"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                                instance, this));
}

LRESULT ServiceWindow::HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (handler_ && handler_(message, wParam, lParam)) return 0;
  return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace tapwright
