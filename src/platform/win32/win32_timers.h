#pragma once
#include <set>

#include "platform/timers.h"
#include "platform/win32/win32_service_window.h"

namespace tapwright {

// SetTimer on a service window of its own; WM_TIMER reaches the handler. Like every WM_TIMER, a tick that
// comes due while the thread is busy waits for the next pump, and several due ticks arrive as one.
class Win32Timers final : public Timers {
 public:
  Win32Timers();
  ~Win32Timers() override;
  Win32Timers(const Win32Timers&) = delete;
  Win32Timers& operator=(const Win32Timers&) = delete;

  void SetHandler(std::function<void(int id)> handler) override;
  bool Start(int id, std::uint32_t periodMs) override;
  void Stop(int id) override;
  bool IsRunning(int id) const override;

 private:
  bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam);

  std::function<void(int id)> handler_;
  std::set<int> running_;
  // Last, so that it goes first and no message reaches a half-destroyed object.
  ServiceWindow window_;
};

}  // namespace tapwright
