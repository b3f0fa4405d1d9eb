#include "fixture_window.h"

#include <windowsx.h>

#include <chrono>

#include "platform/win32/ui/window_class.h"
#include "wait_until.h"

namespace tapwright::testing {
namespace {

// The first window of a test process can take seconds under Wine.
constexpr DWORD kStartTimeoutMs = 15000;
constexpr DWORD kSettleTimeoutMs = 2000;
// Asks the window's thread to put the cursor at the screen point in lParam.
constexpr UINT kMoveCursorMessage = WM_APP + 1;

int Width(const RECT& r) { return r.right - r.left; }
int Height(const RECT& r) { return r.bottom - r.top; }

HWND CreateChild(HWND parent, const wchar_t* className, const wchar_t* text, DWORD style, const RECT& r,
                 int id) {
  return CreateWindowExW(0, className, text, WS_CHILD | WS_VISIBLE | style, r.left, r.top, Width(r),
                         Height(r), parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                         GetModuleHandleW(nullptr), nullptr);
}

}  // namespace

FixtureWindow::FixtureWindow() {
  thread_ = std::thread([this] { Run(); });
  std::unique_lock lock(mutex_);
  changed_.wait_for(lock, std::chrono::milliseconds(kStartTimeoutMs), [this] { return startDone_; });
}

FixtureWindow::~FixtureWindow() {
  {
    // A start slower than the constructor's wait still ends, and its window must not outlive this object.
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return startDone_; });
  }
  if (window_ != nullptr) PostMessageW(window_, WM_CLOSE, 0, 0);
  thread_.join();
}

bool FixtureWindow::ready() const {
  std::lock_guard lock(mutex_);
  return startDone_ && window_ != nullptr;
}

void FixtureWindow::Run() {
  const bool created = Create();
  {
    std::lock_guard lock(mutex_);
    startDone_ = true;
  }
  changed_.notify_all();
  if (!created) return;
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

bool FixtureWindow::Create() {
  const HINSTANCE instance = GetModuleHandleW(nullptr);
  // Later fixtures of the same test process find the class registered by the first.
  if (!RegisterWindowClass(instance, kClassName, BoundWindowProcedure<FixtureWindow>, IDC_ARROW,
                           reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1))) {
    return false;
  }
  // A popup has no frame, so its client area is exactly kScreenRect.
  const HWND window = CreateWindowExW(
      WS_EX_TOPMOST, kClassName, kTitle, WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, kScreenRect.left,
      kScreenRect.top, Width(kScreenRect), Height(kScreenRect), nullptr, nullptr, instance, this);
  if (window == nullptr) return false;
  // Children first created are highest in the Z order: the group box lies above the edit it surrounds.
  groupBox_ = CreateChild(window, L"Button", L"グループ", BS_GROUPBOX, kGroupBox, 100);
  edit_ = CreateChild(window, L"Edit", kEditText, WS_BORDER | ES_AUTOHSCROLL, kEdit, 101);
  const wchar_t* const labels[] = {L"One", L"Two", L"Three"};
  for (std::size_t i = 0; i < buttons_.size(); ++i) {
    buttons_[i] =
        CreateChild(window, L"Button", labels[i], BS_PUSHBUTTON, kButtons[i], 200 + static_cast<int>(i));
  }
  if (groupBox_ == nullptr || edit_ == nullptr || buttons_.back() == nullptr) {
    DestroyWindow(window);
    return false;
  }
  UpdateWindow(window);
  window_ = window;
  return true;
}

LRESULT FixtureWindow::HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP: Record({message, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam), 0}, wParam); return 0;
    case WM_MOUSEWHEEL: Record({message, 0, 0, GET_WHEEL_DELTA_WPARAM(wParam)}, wParam); return 0;
    case kMoveCursorMessage: SetCursorPos(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)); return 0;
    case WM_DESTROY: PostQuitMessage(0); return 0;
    default: return DefWindowProcW(window, message, wParam, lParam);
  }
}

void FixtureWindow::Record(const MouseMessage& message, WPARAM wParam) {
  {
    std::lock_guard lock(mutex_);
    messages_.push_back(message);
    wParams_.push_back(wParam);
  }
  changed_.notify_all();
}

bool FixtureWindow::TakeForeground(POINT cursorClient) const {
  SetForegroundWindow(window_);
  const POINT cursor = ToScreen(cursorClient);
  // Wine turns the X server's answer to each cursor move into a move of its own, and the thread that owns the
  // window under the cursor does that when it reads its X events: a late answer to an older move would put
  // the cursor back there under a button press that comes next. Answers to moves made before this one on the
  // window's own thread are dropped, so the cursor stays where it is put here.
  DWORD_PTR ignored = 0;
  if (!SendMessageTimeoutW(window_, kMoveCursorMessage, 0, MAKELPARAM(cursor.x, cursor.y), SMTO_ABORTIFHUNG,
                           kSettleTimeoutMs, &ignored)) {
    return false;
  }
  return WaitUntil(
      [&] {
        GUITHREADINFO info{};
        info.cbSize = sizeof info;
        POINT seen{};
        return GetForegroundWindow() == window_ &&
               GetGUIThreadInfo(GetWindowThreadProcessId(window_, nullptr), &info) &&
               info.hwndFocus == window_ && GetCursorPos(&seen) && seen.x == cursor.x && seen.y == cursor.y;
      },
      kSettleTimeoutMs);
}

std::vector<MouseMessage> FixtureWindow::WaitForMessages(std::size_t count, DWORD timeoutMs) const {
  std::unique_lock lock(mutex_);
  changed_.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] { return messages_.size() >= count; });
  return messages_;
}

std::vector<MouseMessage> FixtureWindow::Messages() const {
  std::lock_guard lock(mutex_);
  return messages_;
}

std::vector<WPARAM> FixtureWindow::WParams() const {
  std::lock_guard lock(mutex_);
  return wParams_;
}

void FixtureWindow::ClearMessages() {
  std::lock_guard lock(mutex_);
  messages_.clear();
  wParams_.clear();
}

}  // namespace tapwright::testing
