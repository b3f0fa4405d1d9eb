#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "platform/clock.h"
#include "platform/window_system.h"

namespace tapwright::testing {

// What a test says about a window when it adds one.
struct FakeWindowSpec {
  std::string className;
  std::string text;  // the title of a top-level window, the contents of a control
  WindowRect rect;   // screen coordinates
  WindowHandle parent = 0;
  // The window that owns this top-level window (a dialog's main window).
  WindowHandle owner = 0;
  // The client area's top-left corner relative to rect's.
  ScreenPoint clientOffset;
  std::uint32_t thread = 2;
  std::uint32_t process = 20;
  bool visible = true;
  bool enabled = true;
  bool minimised = false;
  bool topmost = false;
  bool toolWindow = false;
  bool cloaked = false;
  // The program the owning process runs; empty: the process cannot be asked.
  std::string programPath;
  // Virtual milliseconds a minimised window takes to show again after Restore.
  std::uint32_t restoreDelayMs = 0;
};

// The windows of other programs and of this one, for tests.
//
// It models: top-level and child windows with class, text, rectangle, client offset, parent, Z order (a new
// top-level window goes on top, a new child below its earlier siblings, as the system does), owning thread
// and process, visibility, the enabled and the minimised state; the foreground window with the rule that
// makes a foreground change from a thread not attached to the foreground thread fail; thread attachment;
// processes that become idle at a virtual time or never; owners, the topmost, tool-window and cloaked marks
// and the owning process's program path as plain fields; WM_GETTEXT, WM_SETTEXT, BM_CLICK and the left-button
// messages (logged). It does not model: a disabled window refusing input, hit-testing messages,
// window-manager frames, children moving with their parent, topmost windows staying above the others, message
// timeouts, or any other message.
class FakeWindows final : public WindowSystem {
 public:
  struct Window : FakeWindowSpec {
    WindowHandle handle = 0;
    int clicks = 0;
    std::function<void()> onClick;
    std::optional<std::uint32_t> restoredAt;
  };

  explicit FakeWindows(Clock& clock);

  WindowHandle Add(FakeWindowSpec spec);
  // Removes the window and its children.
  void Destroy(WindowHandle handle);
  // The live window; the test fails loudly (throws) for one that does not exist.
  Window& At(WindowHandle handle);
  // Marks a process: idle from virtual time idleAt on, or never idle (nullopt). Unknown processes cannot be
  // opened.
  void SetProcessIdleAt(std::uint32_t process, std::optional<std::uint32_t> idleAt);

  WindowHandle foreground = 0;
  std::uint32_t ownThread = 1;
  // The system refuses foreground changes from a thread that neither owns nor is attached to the foreground.
  bool foregroundLock = true;
  bool refuseAttach = false;
  // Every AttachInput call: from, to, attach.
  std::vector<std::tuple<std::uint32_t, std::uint32_t, bool>> attachCalls;
  // The timeout of every WaitForIdle call.
  std::vector<std::uint32_t> idleWaits;
  // Runs before every call the program makes, with the call's name: lets a window vanish between a lookup
  // and its use.
  std::function<void(std::string_view call)> beforeCall;
  struct ButtonMessage {
    WindowHandle window = 0;
    bool down = false;
    std::uint32_t packedPoint = 0;
    friend bool operator==(const ButtonMessage&, const ButtonMessage&) = default;
  };
  std::vector<ButtonMessage> buttonMessages;

  // WindowSystem
  WindowHandle FindTopLevel(std::optional<std::string_view> className,
                            std::optional<std::string_view> title) override;
  WindowHandle FindChild(WindowHandle parent, WindowHandle after,
                         std::optional<std::string_view> className) override;
  bool Exists(WindowHandle window) override;
  WindowHandle ParentOf(WindowHandle window) override;
  WindowHandle NextSibling(WindowHandle window) override;
  WindowHandle AtPoint(ScreenPoint point) override;
  std::optional<WindowRect> RectOf(WindowHandle window) override;
  std::optional<ScreenPoint> ClientToScreen(WindowHandle window, ScreenPoint client) override;
  std::string ClassOf(WindowHandle window) override;
  std::vector<WindowHandle> TopLevelWindows() override;
  bool IsVisible(WindowHandle window) override;
  bool IsEnabled(WindowHandle window) override;
  WindowHandle OwnerWindow(WindowHandle window) override;
  bool IsTopmost(WindowHandle window) override;
  bool IsToolWindow(WindowHandle window) override;
  bool IsCloaked(WindowHandle window) override;
  std::string ProgramPathOf(WindowHandle window) override;
  std::string TextOf(WindowHandle window, std::size_t bufferUnits) override;
  bool SetTextOf(WindowHandle window, std::string_view text) override;
  void PressButton(WindowHandle window) override;
  void SendLeftButtonMessage(WindowHandle window, bool down, std::uint32_t packedPoint) override;
  bool IsMinimised(WindowHandle window) override;
  bool Restore(WindowHandle window) override;
  WindowHandle Foreground() override;
  // The foreground window when the program's own thread made it.
  WindowHandle ActiveWindow() override;
  bool SetForeground(WindowHandle window) override;
  bool BringToTop(WindowHandle window) override;
  bool Move(WindowHandle window, std::int32_t left, std::int32_t top, std::int32_t width,
            std::int32_t height) override;
  WindowOwner OwnerOf(WindowHandle window) override;
  std::uint32_t CurrentThread() override;
  bool AttachInput(std::uint32_t fromThread, std::uint32_t toThread, bool attach) override;
  IdleWaitResult WaitForIdle(std::uint32_t processId, std::uint32_t timeoutMs) override;

 private:
  Window* Live(WindowHandle handle);
  // Logs the call, then one of the yes-or-no marks of the window; false for one that is gone.
  bool Mark(const char* call, WindowHandle window, bool FakeWindowSpec::*mark);
  // Front to back.
  std::vector<WindowHandle>& SiblingsOf(WindowHandle parent);
  WindowHandle Deepest(const std::vector<WindowHandle>& siblings, ScreenPoint point);
  void Call(std::string_view name);
  void RaiseToTop(WindowHandle handle);

  Clock& clock_;
  WindowHandle nextHandle_ = 0x10010;
  std::map<WindowHandle, Window> windows_;
  std::map<WindowHandle, std::vector<WindowHandle>> children_;  // key 0: the top-level windows
  std::map<std::uint32_t, std::optional<std::uint32_t>> processes_;
  std::vector<std::pair<std::uint32_t, std::uint32_t>> attached_;
};

}  // namespace tapwright::testing
