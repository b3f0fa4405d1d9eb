#include "platform/win32/win32_timers.h"

#include <utility>

namespace tapwright {
namespace {

// Timer ids travel as UINT_PTR; the cast back gives the same int.
UINT_PTR TimerId(int id) { return static_cast<UINT_PTR>(static_cast<unsigned int>(id)); }

}  // namespace

Win32Timers::Win32Timers()
    : window_([this](UINT message, WPARAM wParam, LPARAM lParam) {
        return OnMessage(message, wParam, lParam);
      }) {}

Win32Timers::~Win32Timers() {
  for (const int id : running_) KillTimer(window_.hwnd(), TimerId(id));
}

void Win32Timers::SetHandler(std::function<void(int id)> handler) { handler_ = std::move(handler); }

bool Win32Timers::Start(int id, std::uint32_t periodMs) {
  if (window_.hwnd() == nullptr) return false;
  // The same id on the same window replaces the running timer and its period.
  if (SetTimer(window_.hwnd(), TimerId(id), periodMs, nullptr) == 0) {
    Stop(id);
    return false;
  }
  running_.insert(id);
  return true;
}

void Win32Timers::Stop(int id) {
  if (running_.erase(id) > 0) KillTimer(window_.hwnd(), TimerId(id));
}

bool Win32Timers::IsRunning(int id) const { return running_.contains(id); }

bool Win32Timers::OnMessage(UINT message, WPARAM wParam, LPARAM) {
  if (message != WM_TIMER) return false;
  const int id = static_cast<int>(static_cast<unsigned int>(wParam));
  // A WM_TIMER already queued when its timer stopped is not a tick any more.
  if (running_.contains(id) && handler_) handler_(id);
  return true;
}

}  // namespace tapwright
