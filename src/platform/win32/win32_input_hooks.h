#pragma once
#include <windows.h>

#include "platform/input_hooks.h"
#include "platform/win32/ui/unique_handle.h"

namespace tapwright {

// WH_KEYBOARD_LL and WH_MOUSE_LL for the calling thread, which must process its messages for the hooks to
// be called. The system calls a hook procedure without any context, so each kind keeps one pointer to the
// object that installed it: one object at a time per kind; a second one's install fails.
class Win32InputHooks final : public InputHooks {
 public:
  Win32InputHooks() = default;
  ~Win32InputHooks() override;
  Win32InputHooks(const Win32InputHooks&) = delete;
  Win32InputHooks& operator=(const Win32InputHooks&) = delete;

  // A handler that throws lets its event pass.
  bool InstallKeyboardHook(std::function<HookVerdict(const KeyHookEvent&)> handler) override;
  bool InstallMouseHook(std::function<HookVerdict(const MouseHookEvent&)> handler) override;
  void RemoveKeyboardHook() override;
  void RemoveMouseHook() override;

 private:
  static LRESULT CALLBACK KeyboardProcedure(int code, WPARAM wParam, LPARAM lParam) noexcept;
  static LRESULT CALLBACK MouseProcedure(int code, WPARAM wParam, LPARAM lParam) noexcept;

  static Win32InputHooks* keyboardOwner_;
  static Win32InputHooks* mouseOwner_;

  std::function<HookVerdict(const KeyHookEvent&)> keyboardHandler_;
  std::function<HookVerdict(const MouseHookEvent&)> mouseHandler_;
  UniqueHook keyboardHook_;
  UniqueHook mouseHook_;
};

}  // namespace tapwright
