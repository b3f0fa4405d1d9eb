#pragma once
#include "platform/window_system.h"

namespace tapwright {

// The real desktop through user32. Messages to other programs' windows give up after a bounded time, so a
// hung or dying target never stops the playback.
class Win32WindowSystem final : public WindowSystem {
 public:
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

  // A lone high surrogate left where the buffer cut the text is dropped: it would become U+FFFD.
  std::string TextOf(WindowHandle window, std::size_t bufferUnits) override;
  bool SetTextOf(WindowHandle window, std::string_view text) override;
  void PressButton(WindowHandle window) override;
  void SendLeftButtonMessage(WindowHandle window, bool down, std::uint32_t packedPoint) override;

  bool IsMinimised(WindowHandle window) override;
  bool Restore(WindowHandle window) override;
  WindowHandle Foreground() override;
  WindowHandle ActiveWindow() override;
  bool SetForeground(WindowHandle window) override;
  bool BringToTop(WindowHandle window) override;
  bool Move(WindowHandle window, std::int32_t left, std::int32_t top, std::int32_t width,
            std::int32_t height) override;

  WindowOwner OwnerOf(WindowHandle window) override;
  std::uint32_t CurrentThread() override;
  bool AttachInput(std::uint32_t fromThread, std::uint32_t toThread, bool attach) override;
  IdleWaitResult WaitForIdle(std::uint32_t processId, std::uint32_t timeoutMs) override;
};

}  // namespace tapwright
