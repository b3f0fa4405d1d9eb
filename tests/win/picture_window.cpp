#include "picture_window.h"

#include <windowsx.h>

#include <chrono>

#include "bench_clock.h"
#include "platform/win32/ui/window_class.h"

namespace tapwright::testing {
namespace {

constexpr DWORD kStartTimeoutMs = 15000;
constexpr UINT_PTR kShowTimer = 1;
// Asks the window's thread to start the show timer with the delay in wParam.
constexpr UINT kShowLaterMessage = WM_APP + 1;
constexpr UINT kHideMessage = WM_APP + 2;

}  // namespace

PixelImage NoisePicture(std::int32_t width, std::int32_t height, std::uint32_t seed) {
  PixelImage picture{width, height, {}};
  std::uint32_t state = seed * 2654435761u + 1;
  for (std::int32_t i = 0; i < width * height; ++i) {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    picture.pixels.push_back(state & 0x00FFFFFFu);
  }
  return picture;
}

PictureWindow::PictureWindow(const PixelImage& picture, POINT topLeft)
    : picture_(picture), topLeft_(topLeft) {
  thread_ = std::thread([this] { Run(); });
  std::unique_lock lock(mutex_);
  started_.wait_for(lock, std::chrono::milliseconds(kStartTimeoutMs), [this] { return startDone_; });
}

PictureWindow::~PictureWindow() {
  {
    std::unique_lock lock(mutex_);
    started_.wait(lock, [this] { return startDone_; });
  }
  if (window_ != nullptr) PostMessageW(window_, WM_CLOSE, 0, 0);
  thread_.join();
}

bool PictureWindow::ready() const {
  std::lock_guard lock(mutex_);
  return startDone_ && window_ != nullptr;
}

void PictureWindow::ShowAfter(UINT delayMs) {
  {
    std::lock_guard lock(mutex_);
    shownAt_.reset();
  }
  PostMessageW(window_, kShowLaterMessage, delayMs, 0);
}

void PictureWindow::Hide() {
  // Sent, not posted: it returns once the window's thread has hidden it.
  SendMessageW(window_, kHideMessage, 0, 0);
}

std::optional<double> PictureWindow::ShownAt() const {
  std::lock_guard lock(mutex_);
  return shownAt_;
}

std::vector<POINT> PictureWindow::Presses() const {
  std::lock_guard lock(mutex_);
  return presses_;
}

void PictureWindow::Run() {
  const HINSTANCE instance = GetModuleHandleW(nullptr);
  HWND window = nullptr;
  if (RegisterWindowClass(instance, kClassName, BoundWindowProcedure<PictureWindow>, IDC_ARROW, nullptr)) {
    window = CreateWindowExW(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, kClassName, L"picture", WS_POPUP, topLeft_.x,
                             topLeft_.y, picture_.width, picture_.height, nullptr, nullptr, instance, this);
  }
  {
    std::lock_guard lock(mutex_);
    window_ = window;
    startDone_ = true;
  }
  started_.notify_all();
  if (window == nullptr) return;
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) DispatchMessageW(&message);
}

LRESULT PictureWindow::HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case kShowLaterMessage: SetTimer(window, kShowTimer, static_cast<UINT>(wParam), nullptr); return 0;
    case kHideMessage: ShowWindow(window, SW_HIDE); return 0;
    case WM_TIMER: {
      KillTimer(window, kShowTimer);
      ShowWindow(window, SW_SHOWNOACTIVATE);
      UpdateWindow(window);
      GdiFlush();
      std::lock_guard lock(mutex_);
      shownAt_ = NowMs();
      return 0;
    }
    case WM_PAINT: {
      PAINTSTRUCT paint;
      const HDC dc = BeginPaint(window, &paint);
      BITMAPINFO info{};
      info.bmiHeader.biSize = sizeof info.bmiHeader;
      info.bmiHeader.biWidth = picture_.width;
      info.bmiHeader.biHeight = -picture_.height;  // rows from the top
      info.bmiHeader.biPlanes = 1;
      info.bmiHeader.biBitCount = 32;
      info.bmiHeader.biCompression = BI_RGB;
      SetDIBitsToDevice(dc, 0, 0, static_cast<DWORD>(picture_.width), static_cast<DWORD>(picture_.height), 0,
                        0, 0, static_cast<UINT>(picture_.height), picture_.pixels.data(), &info,
                        DIB_RGB_COLORS);
      EndPaint(window, &paint);
      return 0;
    }
    case WM_ERASEBKGND: return 1;
    case WM_MOUSEACTIVATE: return MA_NOACTIVATE;
    case WM_LBUTTONDOWN: {
      std::lock_guard lock(mutex_);
      presses_.push_back({GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
      return 0;
    }
    case WM_CLOSE: DestroyWindow(window); return 0;
    case WM_DESTROY: PostQuitMessage(0); return 0;
    default: return DefWindowProcW(window, message, wParam, lParam);
  }
}

}  // namespace tapwright::testing
