#include "support/fake_input_hooks.h"

namespace tapwright::testing {

bool FakeInputHooks::InstallKeyboardHook(std::function<HookVerdict(const KeyHookEvent&)> handler) {
  // Only a first install is refused: a handler already in place, even a dropped one, can still be
  // replaced.
  if (refuseInstall && !keyboard_) return false;
  // keyboardDropped_ keeps its value, so a dropped hook stays silent until RemoveKeyboardHook
  // clears it.
  keyboard_ = std::move(handler);
  ++keyboardInstalls;
  return true;
}

bool FakeInputHooks::InstallMouseHook(std::function<HookVerdict(const MouseHookEvent&)> handler) {
  if (refuseInstall && !mouse_) return false;
  mouse_ = std::move(handler);
  ++mouseInstalls;
  return true;
}

HookVerdict FakeInputHooks::RunKeyboard(const KeyHookEvent& event) const {
  return keyboardDropped_ ? HookVerdict::kPass : RunHookHandler(keyboard_, event);
}

HookVerdict FakeInputHooks::RunMouse(const MouseHookEvent& event) const {
  return mouseDropped_ ? HookVerdict::kPass : RunHookHandler(mouse_, event);
}

}  // namespace tapwright::testing
