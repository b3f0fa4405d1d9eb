#pragma once
#include <array>
#include <functional>

#include "input/hook_health.h"
#include "input/user_key_state.h"
#include "platform/clock.h"
#include "platform/input_device.h"
#include "platform/input_hooks.h"
#include "platform/timers.h"

namespace tapwright {

// The places on the chain, in the order an event passes them: the keys that abort and pause a playback
// before anything else, the capture tool, the recording, and rapid fire last.
enum class InputStage : int { kPlaybackKeys = 0, kCaptureTool = 1, kRecording = 2, kRapidFire = 3 };
inline constexpr int kInputStageCount = 4;

// What one stage does with the user's events: let each pass on or take it away. An empty function says the
// stage has no use for that kind of event, and no hook is installed for it on the stage's account.
struct InputHandler {
  std::function<HookVerdict(const KeyHookEvent&)> onKey;
  std::function<HookVerdict(const MouseHookEvent&)> onMouse;
};

// The one owner of the low-level keyboard and mouse hooks. It installs each hook while a stage has a use for
// it and removes it when none has, keeps the table of what the user holds, watches the hooks' health, and
// passes each of the user's events through the stages in their order, stopping at the first that swallows
// it. The program's own input (kOwnInputTag) passes every stage untouched and stays out of the table. A
// handler that throws lets its event go on to the next stage. Handlers run inside the hook, where the system
// allows little time: they decide and queue, and leave the windows and any long work to a timer tick.
class InputChain {
 public:
  InputChain(InputHooks& hooks, InputDevice& input, Clock& clock);
  ~InputChain();
  InputChain(const InputChain&) = delete;
  InputChain& operator=(const InputChain&) = delete;

  // Puts the handler at its stage, in place of one there, and installs the hooks it has a use for (the mouse
  // hook first). False when the system refused one of them: the stage gets the events of the other, and a
  // later Attach tries again.
  bool Attach(InputStage stage, InputHandler handler);
  // Takes the stage's handler off, and removes the hooks no stage has a use for any more (the mouse hook
  // first).
  void Detach(InputStage stage);
  bool Attached(InputStage stage) const;
  bool KeyboardHooked() const { return keyboardHooked_; }
  bool MouseHooked() const { return mouseHooked_; }

  const UserKeyState& User() const { return user_; }

  // Puts back a hook the system dropped without a word, and hands the stages, as events of this moment, the
  // presses and releases the system saw meanwhile and the hook did not; asks again for a hook the system
  // refused. For a timer tick while stages are on the chain.
  void CheckHooks(HookPatience patience);

  // Runs the timer of this id while any stage is on the chain, so that every stage's hooks are watched;
  // its ticks go to OnHealthTick.
  void TickWhileAttached(Timers& timers, int timerId, std::uint32_t periodMs);
  // The check of the hooks, as patient as the stages on the chain need.
  void OnHealthTick();

 private:
  bool UpdateHooks();
  bool InstallKeyboardHook();
  bool InstallMouseHook();
  void RemoveKeyboardHook();
  void RemoveMouseHook();
  bool Wants(bool keyboard) const;
  bool AnyAttached() const;
  void UpdateHealthTimer();

  HookVerdict OnKey(const KeyHookEvent& event) noexcept;
  HookVerdict OnMouse(const MouseHookEvent& event) noexcept;
  HookVerdict PassKey(const KeyHookEvent& event);
  HookVerdict PassMouse(const MouseHookEvent& event);
  void CatchUpKeys();
  void CatchUpButtons();

  InputHooks& hooks_;
  InputDevice& input_;
  Clock& clock_;
  UserKeyState user_;
  HookHealth health_;
  std::array<InputHandler, kInputStageCount> stages_;
  bool keyboardHooked_ = false;
  bool mouseHooked_ = false;
  Timers* healthTimers_ = nullptr;
  int healthTimerId_ = 0;
  std::uint32_t healthPeriodMs_ = 0;
};

}  // namespace tapwright
