#pragma once
#include <functional>
#include <utility>

#include "platform/input_hooks.h"

namespace tapwright::testing {

// The low-level hooks of the fake desktop, which runs every key and mouse event through them, the program's
// and the user's, before the event changes anything. Like the real backend, a handler that throws lets its
// event pass. It does not model hook chains of other programs or the system's hook timeout, but a test can
// drop a hook as that timeout does: without a word, so only removing and installing it again brings it back.
class FakeInputHooks final : public InputHooks {
 public:
  bool InstallKeyboardHook(std::function<HookVerdict(const KeyHookEvent&)> handler) override;
  bool InstallMouseHook(std::function<HookVerdict(const MouseHookEvent&)> handler) override;
  void RemoveKeyboardHook() override {
    keyboard_ = nullptr;
    keyboardDropped_ = false;
  }
  void RemoveMouseHook() override {
    mouse_ = nullptr;
    mouseDropped_ = false;
  }

  // What the installed hook decides; kPass when none is installed or it was dropped.
  HookVerdict RunKeyboard(const KeyHookEvent& event) const;
  HookVerdict RunMouse(const MouseHookEvent& event) const;
  // A dropped hook still counts as installed, as its owner cannot tell.
  bool KeyboardInstalled() const { return static_cast<bool>(keyboard_); }
  bool MouseInstalled() const { return static_cast<bool>(mouse_); }
  // The system stops calling the installed handler; installing again only replaces it.
  void DropKeyboardHookSilently() { keyboardDropped_ = static_cast<bool>(keyboard_); }
  void DropMouseHookSilently() { mouseDropped_ = static_cast<bool>(mouse_); }

  // The system refuses new hooks.
  bool refuseInstall = false;
  // Installs that succeeded, those that only replaced the handler too.
  int keyboardInstalls = 0;
  int mouseInstalls = 0;

 private:
  std::function<HookVerdict(const KeyHookEvent&)> keyboard_;
  std::function<HookVerdict(const MouseHookEvent&)> mouse_;
  bool keyboardDropped_ = false;
  bool mouseDropped_ = false;
};

}  // namespace tapwright::testing
