#include "platform/win32/ui/control.h"

#include <commctrl.h>

#include <algorithm>
#include <unordered_map>
#include <utility>

namespace tapwright {
namespace {

// The wrappers of this thread's controls. A handle in a message may name anyone's window; only ours are in
// here, and each leaves when its control goes, before the handle can be given to another window.
class WrapperTable {
 public:
  void Add(HWND control, Control* wrapper, std::span<const UINT> notifications) {
    wrappers_[control] = wrapper;
    for (const UINT code : notifications) {
      const auto taken = std::ranges::find(codes_, code, &CodeCount::code);
      if (taken != codes_.end()) {
        ++taken->wrappers;
      } else {
        codes_.push_back({code, 1});
      }
    }
  }

  void Remove(HWND control, std::span<const UINT> notifications) {
    wrappers_.erase(control);
    for (const UINT code : notifications) {
      const auto taken = std::ranges::find(codes_, code, &CodeCount::code);
      if (taken != codes_.end() && --taken->wrappers == 0) codes_.erase(taken);
    }
  }

  Control* Find(HWND control) const {
    const auto found = wrappers_.find(control);
    return found != wrappers_.end() ? found->second : nullptr;
  }

  // Whether some wrapper takes this notification; most of what a tree sends, none does.
  bool Taken(UINT code) const { return std::ranges::find(codes_, code, &CodeCount::code) != codes_.end(); }

 private:
  struct CodeCount {
    UINT code;
    int wrappers;
  };

  std::unordered_map<HWND, Control*> wrappers_;
  // A handful of codes: a list is quicker to look through than a map.
  std::vector<CodeCount> codes_;
};

WrapperTable& Wrappers() {
  thread_local WrapperTable table;
  return table;
}

}  // namespace

Control::~Control() {
  // The control's last messages go to its own procedure alone: what derives from this wrapper is gone. The
  // control itself goes with window_, unless it went first with its parent.
  procedure_.Remove();
  Unlist();
}

void Control::SetEnabled(bool enabled) {
  if (window_) EnableWindow(window_.get(), enabled ? TRUE : FALSE);
}

void Control::SetFont(HFONT font) {
  if (window_) SendMessageW(window_.get(), WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
}

bool Control::Adopt(HWND control, std::span<const UINT> notifications) {
  UniqueWindow adopted(control);
  if (!adopted || window_ || !procedure_.Install(control, this)) return false;
  window_ = std::move(adopted);
  notifications_.assign(notifications.begin(), notifications.end());
  Wrappers().Add(control, this, notifications_);
  return true;
}

bool Control::OnCommand(int) { return false; }

bool Control::OnNotify(const NMHDR&, LRESULT&) { return false; }

bool Control::OnMessage(UINT, WPARAM, LPARAM, LRESULT&) { return false; }

LRESULT Control::HandleReplacedMessage(HWND, UINT message, WPARAM wParam, LPARAM lParam) {
  if (LRESULT result = 0; OnMessage(message, wParam, lParam, result)) return result;
  return procedure_.CallPrevious(message, wParam, lParam);
}

void Control::OnControlDestroyed() {
  Unlist();
  window_.Release();
}

void Control::Unlist() {
  if (!window_) return;
  Wrappers().Remove(window_.get(), notifications_);
  notifications_.clear();
}

bool ReflectCommand(WPARAM wParam, LPARAM lParam) {
  if (lParam == 0) return false;
  Control* wrapper = Wrappers().Find(reinterpret_cast<HWND>(lParam));
  return wrapper != nullptr && wrapper->OnCommand(HIWORD(wParam));
}

bool ReflectNotify(LPARAM lParam, LRESULT& result) {
  const auto* header = reinterpret_cast<const NMHDR*>(lParam);
  if (header == nullptr) return false;
  const WrapperTable& wrappers = Wrappers();
  if (!wrappers.Taken(header->code)) return false;
  Control* wrapper = wrappers.Find(header->hwndFrom);
  return wrapper != nullptr &&
         std::ranges::find(wrapper->notifications_, header->code) != wrapper->notifications_.end() &&
         wrapper->OnNotify(*header, result);
}

}  // namespace tapwright
