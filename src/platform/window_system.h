#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/window_handle.h"

namespace tapwright {

struct ScreenPoint {
  std::int32_t x = 0;
  std::int32_t y = 0;
  friend bool operator==(const ScreenPoint&, const ScreenPoint&) = default;
};

// Screen coordinates; right and bottom are outside the rectangle.
struct WindowRect {
  std::int32_t left = 0;
  std::int32_t top = 0;
  std::int32_t right = 0;
  std::int32_t bottom = 0;
  bool Contains(ScreenPoint p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }
  std::int64_t Area() const {
    return static_cast<std::int64_t>(right - left) * static_cast<std::int64_t>(bottom - top);
  }
  friend bool operator==(const WindowRect&, const WindowRect&) = default;
};

// The thread and the process that created a window; 0 when the window is gone.
struct WindowOwner {
  std::uint32_t thread = 0;
  std::uint32_t process = 0;
};

enum class IdleWaitResult { kIdle, kTimedOut, kFailed };

// Windows and controls of every program on the desktop: find, inspect, foreground, placement, messages, and
// the threads and processes behind them. Texts are UTF-8; a window handle that is not (or no longer) a window
// makes every call fail quietly: 0, empty, nullopt or false.
class WindowSystem {
 public:
  virtual ~WindowSystem() = default;

  // A top-level window by whole class name and/or whole title, compared without regard to letter case;
  // nullopt matches any (FindWindow).
  virtual WindowHandle FindTopLevel(std::optional<std::string_view> className,
                                    std::optional<std::string_view> title) = 0;
  // The first child of parent after `after` (0: from the first child) with that class; nullopt: any class
  // (FindWindowEx). Only direct children are searched.
  virtual WindowHandle FindChild(WindowHandle parent, WindowHandle after,
                                 std::optional<std::string_view> className) = 0;
  virtual bool Exists(WindowHandle window) = 0;
  // The window a child belongs to; 0 for a top-level window. Owners are not parents.
  virtual WindowHandle ParentOf(WindowHandle window) = 0;
  // The next window below in the Z order among its siblings (GetWindow GW_HWNDNEXT).
  virtual WindowHandle NextSibling(WindowHandle window) = 0;
  // The deepest visible window under a screen point (WindowFromPoint).
  virtual WindowHandle AtPoint(ScreenPoint point) = 0;
  virtual std::optional<WindowRect> RectOf(WindowHandle window) = 0;
  virtual std::optional<ScreenPoint> ClientToScreen(WindowHandle window, ScreenPoint client) = 0;
  virtual std::string ClassOf(WindowHandle window) = 0;
  // Every top-level window, from the top of the Z order down (EnumWindows).
  virtual std::vector<WindowHandle> TopLevelWindows() = 0;
  virtual bool IsVisible(WindowHandle window) = 0;
  // Takes mouse and keyboard input (not disabled, IsWindowEnabled).
  virtual bool IsEnabled(WindowHandle window) = 0;
  // The window that owns a top-level window (GetWindow GW_OWNER); 0 for none.
  virtual WindowHandle OwnerWindow(WindowHandle window) = 0;
  // Kept above every window that is not (WS_EX_TOPMOST), as the taskbar is.
  virtual bool IsTopmost(WindowHandle window) = 0;
  // A floating window without a taskbar button (WS_EX_TOOLWINDOW).
  virtual bool IsToolWindow(WindowHandle window) = 0;
  // Visible by its style but not drawn by the desktop window manager (a window on another virtual desktop,
  // a suspended app's); false where the system cannot tell.
  virtual bool IsCloaked(WindowHandle window) = 0;
  // The full path of the program that the window's process runs; empty when the process cannot be asked.
  virtual std::string ProgramPathOf(WindowHandle window) = 0;

  // WM_GETTEXT with a buffer of bufferUnits UTF-16 units, so at most bufferUnits - 1 of them.
  virtual std::string TextOf(WindowHandle window, std::size_t bufferUnits) = 0;
  virtual bool SetTextOf(WindowHandle window, std::string_view text) = 0;  // WM_SETTEXT
  virtual void PressButton(WindowHandle window) = 0;                       // BM_CLICK
  // WM_LBUTTONDOWN or WM_LBUTTONUP with the client point packed as the message has it: x in the low 16
  // bits, y in the high 16 bits. The cursor does not move.
  virtual void SendLeftButtonMessage(WindowHandle window, bool down, std::uint32_t packedPoint) = 0;

  virtual bool IsMinimised(WindowHandle window) = 0;
  virtual bool Restore(WindowHandle window) = 0;  // OpenIcon
  virtual WindowHandle Foreground() = 0;
  // The active window of the calling thread (GetActiveWindow): one of the program's own, or 0 while another
  // program's window is active.
  virtual WindowHandle ActiveWindow() = 0;
  virtual bool SetForeground(WindowHandle window) = 0;
  virtual bool BringToTop(WindowHandle window) = 0;
  // Without repainting.
  virtual bool Move(WindowHandle window, std::int32_t left, std::int32_t top, std::int32_t width,
                    std::int32_t height) = 0;

  virtual WindowOwner OwnerOf(WindowHandle window) = 0;
  virtual std::uint32_t CurrentThread() = 0;
  virtual bool AttachInput(std::uint32_t fromThread, std::uint32_t toThread, bool attach) = 0;
  // Waits at most timeoutMs for the process to be ready for input (WaitForInputIdle); kFailed for a process
  // that cannot be opened or has no user interface.
  virtual IdleWaitResult WaitForIdle(std::uint32_t processId, std::uint32_t timeoutMs) = 0;
};

}  // namespace tapwright
