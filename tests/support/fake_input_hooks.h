#pragma once
#include <functional>
#include <utility>

#include "platform/input_hooks.h"

namespace tapwright::testing {

// The low-level hooks of the fake desktop, which runs every key and mouse event through them, the program's
// and the user's, before the event changes anything. Like the real backend, a handler that throws lets its
// event pass. It does not model hook chains of other programs or the system's hook timeout.
class FakeInputHooks final : public InputHooks {
 public:
  bool InstallKeyboardHook(std::function<HookVerdict(const KeyHookEvent&)> handler) override;
  bool InstallMouseHook(std::function<HookVerdict(const MouseHookEvent&)> handler) override;
  void RemoveKeyboardHook() override { keyboard_ = nullptr; }
  void RemoveMouseHook() override { mouse_ = nullptr; }

  // What the installed hook decides; kPass when none is installed.
  HookVerdict RunKeyboard(const KeyHookEvent& event) const;
  HookVerdict RunMouse(const MouseHookEvent& event) const;
  bool KeyboardInstalled() const { return static_cast<bool>(keyboard_); }
  bool MouseInstalled() const { return static_cast<bool>(mouse_); }

  // The system refuses new hooks.
  bool refuseInstall = false;

 private:
  std::function<HookVerdict(const KeyHookEvent&)> keyboard_;
  std::function<HookVerdict(const MouseHookEvent&)> mouse_;
};

}  // namespace tapwright::testing
