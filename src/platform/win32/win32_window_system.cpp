#include "platform/win32/win32_window_system.h"

#include <windows.h>
#include <dwmapi.h>

#include <array>
#include <cstdint>
#include <vector>

#include "platform/win32/wide_text.h"

namespace tapwright {
namespace {

// Long enough for a busy program to answer, short enough that a hung one does not look like a hung playback.
constexpr UINT kMessageTimeoutMs = 5000;
constexpr int kClassNameUnits = 1024;
// The longest path the system's wide functions take.
constexpr DWORD kLongestPathUnits = 32768;
// The rights a wait for input idle asks for, in turn. An unelevated program gets the limited query right on
// an elevated one, never the full one; Wine's WaitForInputIdle works only with the full right, and fails at
// once with the others.
constexpr std::array<DWORD, 3> kIdleWaitAccess{SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION,
                                               SYNCHRONIZE | PROCESS_QUERY_INFORMATION, SYNCHRONIZE};

HWND ToHwnd(WindowHandle window) { return reinterpret_cast<HWND>(static_cast<std::uintptr_t>(window)); }
WindowHandle ToHandle(HWND window) { return reinterpret_cast<std::uintptr_t>(window); }

// nullopt stays "any window" rather than becoming an empty name.
std::optional<std::wstring> OptionalWide(std::optional<std::string_view> text) {
  if (!text) return std::nullopt;
  return Utf8ToWide(*text);
}

const wchar_t* OrNull(const std::optional<std::wstring>& text) { return text ? text->c_str() : nullptr; }

// Sends to a window that may belong to a program that hangs or ends meanwhile; false when no answer came.
bool SendBounded(HWND window, UINT message, WPARAM wParam, LPARAM lParam, DWORD_PTR& result) {
  return ::SendMessageTimeoutW(window, message, wParam, lParam, SMTO_ABORTIFHUNG, kMessageTimeoutMs,
                               &result) != 0;
}

BOOL CALLBACK CollectWindow(HWND window, LPARAM windows) {
  reinterpret_cast<std::vector<WindowHandle>*>(windows)->push_back(ToHandle(window));
  return TRUE;
}

class ProcessHandle {
 public:
  explicit ProcessHandle(HANDLE handle) : handle_(handle) {}
  ~ProcessHandle() {
    if (handle_ != nullptr) ::CloseHandle(handle_);
  }
  ProcessHandle(const ProcessHandle&) = delete;
  ProcessHandle& operator=(const ProcessHandle&) = delete;

  HANDLE get() const { return handle_; }

 private:
  HANDLE handle_;
};

}  // namespace

WindowHandle Win32WindowSystem::FindTopLevel(std::optional<std::string_view> className,
                                             std::optional<std::string_view> title) {
  const std::optional<std::wstring> wideClass = OptionalWide(className);
  const std::optional<std::wstring> wideTitle = OptionalWide(title);
  return ToHandle(::FindWindowW(OrNull(wideClass), OrNull(wideTitle)));
}

WindowHandle Win32WindowSystem::FindChild(WindowHandle parent, WindowHandle after,
                                          std::optional<std::string_view> className) {
  // A null parent would search the top-level windows instead.
  if (!Exists(parent)) return 0;
  const std::optional<std::wstring> wideClass = OptionalWide(className);
  return ToHandle(::FindWindowExW(ToHwnd(parent), ToHwnd(after), OrNull(wideClass), nullptr));
}

bool Win32WindowSystem::Exists(WindowHandle window) { return window != 0 && ::IsWindow(ToHwnd(window)) != 0; }

WindowHandle Win32WindowSystem::ParentOf(WindowHandle window) {
  if (!Exists(window)) return 0;
  // GetParent would give the owner of an owned top-level window, such as a dialog.
  const HWND parent = ::GetAncestor(ToHwnd(window), GA_PARENT);
  if (parent == nullptr || parent == ::GetDesktopWindow()) return 0;
  return ToHandle(parent);
}

WindowHandle Win32WindowSystem::NextSibling(WindowHandle window) {
  if (!Exists(window)) return 0;
  return ToHandle(::GetWindow(ToHwnd(window), GW_HWNDNEXT));
}

WindowHandle Win32WindowSystem::AtPoint(ScreenPoint point) {
  return ToHandle(::WindowFromPoint(POINT{point.x, point.y}));
}

std::optional<WindowRect> Win32WindowSystem::RectOf(WindowHandle window) {
  if (!Exists(window)) return std::nullopt;
  RECT rect{};
  if (!::GetWindowRect(ToHwnd(window), &rect)) return std::nullopt;
  return WindowRect{rect.left, rect.top, rect.right, rect.bottom};
}

std::optional<ScreenPoint> Win32WindowSystem::ClientToScreen(WindowHandle window, ScreenPoint client) {
  if (!Exists(window)) return std::nullopt;
  POINT point{client.x, client.y};
  if (!::ClientToScreen(ToHwnd(window), &point)) return std::nullopt;
  return ScreenPoint{point.x, point.y};
}

std::string Win32WindowSystem::ClassOf(WindowHandle window) {
  if (!Exists(window)) return std::string();
  wchar_t name[kClassNameUnits] = L"";
  const int length = ::GetClassNameW(ToHwnd(window), name, kClassNameUnits);
  if (length <= 0) return std::string();
  return WideToUtf8(std::wstring_view(name, static_cast<std::size_t>(length)));
}

std::vector<WindowHandle> Win32WindowSystem::TopLevelWindows() {
  std::vector<WindowHandle> windows;
  ::EnumWindows(CollectWindow, reinterpret_cast<LPARAM>(&windows));
  return windows;
}

bool Win32WindowSystem::IsVisible(WindowHandle window) {
  return Exists(window) && ::IsWindowVisible(ToHwnd(window)) != 0;
}

bool Win32WindowSystem::IsEnabled(WindowHandle window) {
  return Exists(window) && ::IsWindowEnabled(ToHwnd(window)) != 0;
}

WindowHandle Win32WindowSystem::OwnerWindow(WindowHandle window) {
  if (!Exists(window)) return 0;
  return ToHandle(::GetWindow(ToHwnd(window), GW_OWNER));
}

bool Win32WindowSystem::IsTopmost(WindowHandle window) {
  return Exists(window) && (::GetWindowLongPtrW(ToHwnd(window), GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
}

bool Win32WindowSystem::IsToolWindow(WindowHandle window) {
  return Exists(window) && (::GetWindowLongPtrW(ToHwnd(window), GWL_EXSTYLE) & WS_EX_TOOLWINDOW) != 0;
}

bool Win32WindowSystem::IsCloaked(WindowHandle window) {
  if (!Exists(window)) return false;
  // Systems before Windows 8, and Wine, do not know the attribute: nothing is cloaked there.
  DWORD cloaked = 0;
  return SUCCEEDED(::DwmGetWindowAttribute(ToHwnd(window), DWMWA_CLOAKED, &cloaked, sizeof cloaked)) &&
         cloaked != 0;
}

std::string Win32WindowSystem::ProgramPathOf(WindowHandle window) {
  const WindowOwner owner = OwnerOf(window);
  if (owner.process == 0) return std::string();
  // The limited right is granted even for an elevated process asked from a plain one.
  const ProcessHandle process(::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, owner.process));
  if (process.get() == nullptr) return std::string();
  std::wstring path(kLongestPathUnits, L'\0');
  DWORD length = kLongestPathUnits;
  if (!::QueryFullProcessImageNameW(process.get(), 0, path.data(), &length)) return std::string();
  path.resize(length);
  return WideToUtf8(path);
}

std::string Win32WindowSystem::TextOf(WindowHandle window, std::size_t bufferUnits) {
  if (bufferUnits == 0 || !Exists(window)) return std::string();
  std::wstring buffer(bufferUnits, L'\0');
  DWORD_PTR copied = 0;
  if (!SendBounded(ToHwnd(window), WM_GETTEXT, bufferUnits, reinterpret_cast<LPARAM>(buffer.data()),
                   copied)) {
    return std::string();
  }
  // The buffer's own NUL ends the text; the count returned is not trusted beyond it.
  std::wstring_view text(buffer.data(), buffer.size());
  text = text.substr(0, text.find(L'\0'));
  if (!text.empty() && IS_HIGH_SURROGATE(text.back())) text.remove_suffix(1);
  return WideToUtf8(text);
}

bool Win32WindowSystem::SetTextOf(WindowHandle window, std::string_view text) {
  if (!Exists(window)) return false;
  const std::wstring wide = Utf8ToWide(text);
  DWORD_PTR result = 0;
  return SendBounded(ToHwnd(window), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(wide.c_str()), result) &&
         result == TRUE;
}

void Win32WindowSystem::PressButton(WindowHandle window) {
  if (!Exists(window)) return;
  DWORD_PTR ignored = 0;
  SendBounded(ToHwnd(window), BM_CLICK, 0, 0, ignored);
}

void Win32WindowSystem::SendLeftButtonMessage(WindowHandle window, bool down, std::uint32_t packedPoint) {
  if (!Exists(window)) return;
  DWORD_PTR ignored = 0;
  // No key flags in wParam, as this program's clicks have always had: a target that reads them sees a plain
  // click whatever keys are held meanwhile.
  SendBounded(ToHwnd(window), down ? WM_LBUTTONDOWN : WM_LBUTTONUP, 0, static_cast<LPARAM>(packedPoint),
              ignored);
}

bool Win32WindowSystem::IsMinimised(WindowHandle window) {
  return Exists(window) && ::IsIconic(ToHwnd(window)) != 0;
}

bool Win32WindowSystem::Restore(WindowHandle window) {
  return Exists(window) && ::OpenIcon(ToHwnd(window)) != 0;
}

WindowHandle Win32WindowSystem::Foreground() { return ToHandle(::GetForegroundWindow()); }

WindowHandle Win32WindowSystem::ActiveWindow() { return ToHandle(::GetActiveWindow()); }

bool Win32WindowSystem::SetForeground(WindowHandle window) {
  return Exists(window) && ::SetForegroundWindow(ToHwnd(window)) != 0;
}

bool Win32WindowSystem::BringToTop(WindowHandle window) {
  return Exists(window) && ::BringWindowToTop(ToHwnd(window)) != 0;
}

bool Win32WindowSystem::Move(WindowHandle window, std::int32_t left, std::int32_t top, std::int32_t width,
                             std::int32_t height) {
  return Exists(window) && ::MoveWindow(ToHwnd(window), left, top, width, height, FALSE) != 0;
}

WindowOwner Win32WindowSystem::OwnerOf(WindowHandle window) {
  if (!Exists(window)) return WindowOwner{};
  DWORD process = 0;
  const DWORD thread = ::GetWindowThreadProcessId(ToHwnd(window), &process);
  if (thread == 0) return WindowOwner{};
  return WindowOwner{thread, process};
}

std::uint32_t Win32WindowSystem::CurrentThread() { return ::GetCurrentThreadId(); }

bool Win32WindowSystem::AttachInput(std::uint32_t fromThread, std::uint32_t toThread, bool attach) {
  return ::AttachThreadInput(fromThread, toThread, attach ? TRUE : FALSE) != 0;
}

IdleWaitResult Win32WindowSystem::WaitForIdle(std::uint32_t processId, std::uint32_t timeoutMs) {
  for (const DWORD access : kIdleWaitAccess) {
    const ProcessHandle process(::OpenProcess(access, FALSE, processId));
    if (process.get() == nullptr) continue;
    switch (::WaitForInputIdle(process.get(), timeoutMs)) {
      case 0: return IdleWaitResult::kIdle;
      case WAIT_TIMEOUT: return IdleWaitResult::kTimedOut;
      default: break;  // WAIT_FAILED: this right does not do for the wait, or the program has no input
    }
  }
  return IdleWaitResult::kFailed;
}

}  // namespace tapwright
