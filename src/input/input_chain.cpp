#include "input/input_chain.h"

#include <utility>

#include "platform/virtual_keys.h"

namespace tapwright {
namespace {

struct Button {
  std::uint16_t vk;
  MouseHookAction down;
  MouseHookAction up;
};
constexpr Button kButtons[] = {{vk::kLeftButton, MouseHookAction::kLeftDown, MouseHookAction::kLeftUp},
                               {vk::kRightButton, MouseHookAction::kRightDown, MouseHookAction::kRightUp},
                               {vk::kMiddleButton, MouseHookAction::kMiddleDown, MouseHookAction::kMiddleUp}};

// The keys whose state the keyboard hook's events make: not the buttons 1, 2 and 4 nor the side buttons 5 and
// 6 that no hook reports, and not the side-neutral modifiers, whose sides come as events of their own.
bool IsKeyboardKey(std::uint16_t vk) {
  constexpr std::uint16_t kHighestSideButton = 6;
  return vk == vk::kCancel || (vk > kHighestSideButton && (vk < vk::kShift || vk > vk::kAlt));
}

}  // namespace

InputChain::InputChain(InputHooks& hooks, InputDevice& input, Clock& clock)
    : hooks_(hooks), input_(input), clock_(clock), user_(input), health_(input) {}

InputChain::~InputChain() {
  if (healthTimers_ != nullptr) healthTimers_->Stop(healthTimerId_);
  RemoveMouseHook();
  RemoveKeyboardHook();
}

bool InputChain::Attach(InputStage stage, InputHandler handler) {
  stages_[static_cast<int>(stage)] = std::move(handler);
  UpdateHealthTimer();
  return UpdateHooks();
}

void InputChain::Detach(InputStage stage) {
  stages_[static_cast<int>(stage)] = {};
  UpdateHealthTimer();
  UpdateHooks();
}

bool InputChain::Attached(InputStage stage) const {
  const InputHandler& handler = stages_[static_cast<int>(stage)];
  return handler.onKey || handler.onMouse;
}

bool InputChain::Wants(bool keyboard) const {
  for (const InputHandler& handler : stages_) {
    if (keyboard ? static_cast<bool>(handler.onKey) : static_cast<bool>(handler.onMouse)) return true;
  }
  return false;
}

bool InputChain::AnyAttached() const {
  for (int stage = 0; stage < kInputStageCount; ++stage) {
    if (Attached(static_cast<InputStage>(stage))) return true;
  }
  return false;
}

void InputChain::TickWhileAttached(Timers& timers, int timerId, std::uint32_t periodMs) {
  healthTimers_ = &timers;
  healthTimerId_ = timerId;
  healthPeriodMs_ = periodMs;
  UpdateHealthTimer();
}

void InputChain::UpdateHealthTimer() {
  if (healthTimers_ == nullptr) return;
  const bool running = healthTimers_->IsRunning(healthTimerId_);
  if (AnyAttached() && !running) {
    healthTimers_->Start(healthTimerId_, healthPeriodMs_);
  } else if (!AnyAttached() && running) {
    healthTimers_->Stop(healthTimerId_);
  }
}

void InputChain::OnHealthTick() {
  if (!AnyAttached()) return;
  CheckHooks(Attached(InputStage::kRapidFire) ? HookPatience::kSecondSilentCheck
                                              : HookPatience::kFirstSilentCheck);
}

bool InputChain::UpdateHooks() {
  const bool wantsMouse = Wants(false);
  const bool wantsKeyboard = Wants(true);
  if (!wantsMouse) RemoveMouseHook();
  if (!wantsKeyboard) RemoveKeyboardHook();
  const bool mouse = !wantsMouse || mouseHooked_ || InstallMouseHook();
  const bool keyboard = !wantsKeyboard || keyboardHooked_ || InstallKeyboardHook();
  return mouse && keyboard;
}

bool InputChain::InstallKeyboardHook() {
  keyboardHooked_ =
      hooks_.InstallKeyboardHook([this](const KeyHookEvent& event) noexcept { return OnKey(event); });
  if (!keyboardHooked_) return false;
  user_.ConnectKeyboard();
  health_.Restart();
  return true;
}

bool InputChain::InstallMouseHook() {
  mouseHooked_ =
      hooks_.InstallMouseHook([this](const MouseHookEvent& event) noexcept { return OnMouse(event); });
  if (!mouseHooked_) return false;
  user_.ConnectMouse();
  health_.Restart();
  return true;
}

void InputChain::RemoveKeyboardHook() {
  if (!keyboardHooked_) return;
  hooks_.RemoveKeyboardHook();
  keyboardHooked_ = false;
  user_.DisconnectKeyboard();
}

void InputChain::RemoveMouseHook() {
  if (!mouseHooked_) return;
  hooks_.RemoveMouseHook();
  mouseHooked_ = false;
  user_.DisconnectMouse();
}

void InputChain::CheckHooks(HookPatience patience) {
  const HookHealth::Gone gone = health_.Check(keyboardHooked_, mouseHooked_, patience);
  if (gone.keyboard) {
    hooks_.RemoveKeyboardHook();
    keyboardHooked_ =
        hooks_.InstallKeyboardHook([this](const KeyHookEvent& event) noexcept { return OnKey(event); });
    if (keyboardHooked_) {
      CatchUpKeys();
    } else {
      user_.DisconnectKeyboard();
    }
  }
  if (gone.mouse) {
    hooks_.RemoveMouseHook();
    mouseHooked_ =
        hooks_.InstallMouseHook([this](const MouseHookEvent& event) noexcept { return OnMouse(event); });
    if (mouseHooked_) {
      CatchUpButtons();
    } else {
      user_.DisconnectMouse();
    }
  }
  if (gone.keyboard || gone.mouse) health_.Restart();
  // A hook the system refused is asked for again.
  UpdateHooks();
}

void InputChain::CatchUpKeys() {
  for (std::uint16_t vk = 0; vk < 256; ++vk) {
    if (!IsKeyboardKey(vk)) continue;
    const bool down = input_.IsKeyDownNow(vk);
    if (down == user_.IsDown(vk)) continue;
    PassKey({.vk = vk, .keyUp = !down, .timestamp = clock_.CounterNow()});
  }
}

void InputChain::CatchUpButtons() {
  const ScreenPoint cursor = input_.CursorPosition().value_or(ScreenPoint{});
  for (const Button& button : kButtons) {
    const bool down = input_.IsKeyDownNow(button.vk);
    if (down == user_.IsDown(button.vk)) continue;
    PassMouse({.action = down ? button.down : button.up, .point = cursor, .timestamp = clock_.CounterNow()});
  }
}

HookVerdict InputChain::OnKey(const KeyHookEvent& event) noexcept {
  health_.SawKeyboardEvent();
  if (IsOwnInput(event.extraInfo)) return HookVerdict::kPass;
  try {
    return PassKey(event);
  } catch (...) {
    return HookVerdict::kPass;
  }
}

HookVerdict InputChain::OnMouse(const MouseHookEvent& event) noexcept {
  health_.SawMouseEvent();
  if (IsOwnInput(event.extraInfo)) return HookVerdict::kPass;
  try {
    return PassMouse(event);
  } catch (...) {
    return HookVerdict::kPass;
  }
}

HookVerdict InputChain::PassKey(const KeyHookEvent& event) {
  KeyHookEvent seen = event;
  seen.repeat = user_.OnKey(event);
  for (const InputHandler& handler : stages_) {
    if (RunHookHandler(handler.onKey, seen) == HookVerdict::kSwallow) return HookVerdict::kSwallow;
  }
  return HookVerdict::kPass;
}

HookVerdict InputChain::PassMouse(const MouseHookEvent& event) {
  user_.OnMouse(event);
  for (const InputHandler& handler : stages_) {
    if (RunHookHandler(handler.onMouse, event) == HookVerdict::kSwallow) return HookVerdict::kSwallow;
  }
  return HookVerdict::kPass;
}

}  // namespace tapwright
