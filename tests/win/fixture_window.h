#pragma once
#include <windows.h>

#include <array>
#include <condition_variable>
#include <mutex>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "platform/win32/ui/bound_window.h"

namespace tapwright::testing {

// A mouse message as the fixture window saw it on its own client area.
struct MouseMessage {
  UINT message = 0;
  // Client coordinates from lParam; for WM_MOUSEWHEEL, which carries screen coordinates, both are 0.
  int x = 0;
  int y = 0;
  // WM_MOUSEWHEEL only.
  int wheelDelta = 0;
  friend bool operator==(const MouseMessage&, const MouseMessage&) = default;
};

// For GoogleTest's failure messages.
inline void PrintTo(const MouseMessage& m, std::ostream* out) {
  *out << "{message 0x" << std::hex << m.message << std::dec << " at " << m.x << "," << m.y << " wheel "
       << m.wheelDelta << "}";
}

// A visible top-level window of our own on a thread of its own, so that messages to it cross threads as they
// do for another program's window and WindowFromPoint treats it as someone else's. Its client area:
//   a group box (created first, so above the edit in the Z order) at kGroupBox,
//   an edit holding kEditText, wholly inside the group box, at kEdit,
//   three push buttons below the group box, at kButtons,
//   and free space right of the buttons and below them (kFreePoint lies there) where mouse messages reach the
//   window itself and are recorded.
class FixtureWindow {
 public:
  static constexpr wchar_t kClassName[] = L"TapwrightFixture";
  static constexpr wchar_t kTitle[] = L"Tapwright fixture";
  static constexpr wchar_t kEditText[] = L"フィクスチャの文字 fixture text";
  static constexpr RECT kScreenRect{200, 150, 600, 450};
  // Client coordinates.
  static constexpr RECT kGroupBox{10, 10, 390, 200};
  static constexpr RECT kEdit{40, 60, 300, 90};
  static constexpr std::array<RECT, 3> kButtons{
      {{10, 210, 70, 240}, {80, 210, 140, 240}, {150, 210, 210, 240}}};
  static constexpr POINT kFreePoint{300, 270};

  // Starts the thread and waits a bounded time for the window; check ready() before use.
  FixtureWindow();
  // Closes the window from its own thread and joins it.
  ~FixtureWindow();
  FixtureWindow(const FixtureWindow&) = delete;
  FixtureWindow& operator=(const FixtureWindow&) = delete;

  bool ready() const;
  HWND window() const { return window_; }
  HWND groupBox() const { return groupBox_; }
  HWND edit() const { return edit_; }
  const std::array<HWND, 3>& buttons() const { return buttons_; }

  // Screen coordinates of a client point of the window.
  static POINT ToScreen(POINT client) { return {kScreenRect.left + client.x, kScreenRect.top + client.y}; }

  // Brings the window to the foreground with the keyboard focus on itself (where wheel messages go) and puts
  // the cursor at a client point; false when that has not settled in time.
  bool TakeForeground(POINT cursorClient = kFreePoint) const;

  // Polls until at least count mouse messages have arrived or timeoutMs have passed; returns all seen so far.
  std::vector<MouseMessage> WaitForMessages(std::size_t count, DWORD timeoutMs = 3000) const;
  std::vector<MouseMessage> Messages() const;
  // The wParam of each message in Messages(), in the same order: the key flags of a button message.
  std::vector<WPARAM> WParams() const;
  void ClearMessages();

 private:
  void Run();
  bool Create();
  template <typename Owner>
  friend LRESULT CALLBACK tapwright::BoundWindowProcedure(HWND, UINT, WPARAM, LPARAM) noexcept;
  LRESULT HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  void Record(const MouseMessage& message, WPARAM wParam);

  HWND window_ = nullptr;
  HWND groupBox_ = nullptr;
  HWND edit_ = nullptr;
  std::array<HWND, 3> buttons_{};

  mutable std::mutex mutex_;
  // Signals the end of the start and every recorded message.
  mutable std::condition_variable changed_;
  bool startDone_ = false;
  std::vector<MouseMessage> messages_;
  std::vector<WPARAM> wParams_;
  std::thread thread_;
};

}  // namespace tapwright::testing
