#include "shell/rapid_fire.h"

#include <array>
#include <string>
#include <utility>

#include "platform/virtual_keys.h"
#include "script/key_line_text.h"
#include "shell/number_box_value.h"

namespace tapwright {
namespace {

constexpr std::uint32_t kStopPauseMs = 500;
// Lets the key that was chosen go up before it is repeated.
constexpr std::uint32_t kCapturePauseMs = 200;
// Lets the trigger keys go up before the repeater's tick would take the held Alt for a stop.
constexpr std::uint32_t kTogglePauseMs = 500;
// Codes up to this are mouse buttons (1, 2, 4) or none: never a key to repeat.
constexpr std::int32_t kHighestButtonKey = vk::kMiddleButton;

// A key that, with Alt, chooses a mouse button, and what the title shows meanwhile.
struct ButtonTrigger {
  std::uint16_t key;
  std::int32_t downFlag;
  std::string_view status;
};
constexpr ButtonTrigger kLeft{vk::kF1, static_cast<std::int32_t>(kMouseEventLeftDown), "左クリック"};
constexpr ButtonTrigger kMiddle{vk::kF2, static_cast<std::int32_t>(kMouseEventMiddleDown), "中クリック"};
constexpr ButtonTrigger kRight{vk::kF3, static_cast<std::int32_t>(kMouseEventRightDown), "右クリック"};
// Each mode looks at the keys in its own order when several are down.
constexpr std::array<ButtonTrigger, 3> kToggleTriggers{kLeft, kRight, kMiddle};
constexpr std::array<ButtonTrigger, 3> kHoldTriggers{kLeft, kMiddle, kRight};

constexpr RapidFireMode kModes[] = {RapidFireMode::kKey, RapidFireMode::kMouseToggle,
                                    RapidFireMode::kMouseHold};

std::string_view ModeCaption(RapidFireMode mode) {
  switch (mode) {
    case RapidFireMode::kKey: return "キー連打(Start/Stop)";
    case RapidFireMode::kMouseToggle: return "マウス連打(Start/Stop)";
    case RapidFireMode::kMouseHold: return "マウス連打(Push)";
  }
  return "Tapwright";
}

}  // namespace

RapidFire::RapidFire(Platform& platform, InputChain& input, Ports ports, Hooks hooks)
    : platform_(platform), ports_(ports), hooks_(std::move(hooks)), input_(input, platform.timers) {}

void RapidFire::OnMenuItem(RapidFireMode mode) {
  // The mode takes the editor and the controls, which the recording holds.
  if (hooks_.recording()) return;
  hooks_.modeChanged();
  platform_.timers.Stop(kRapidFireTimer);
  input_.Stop();
  state_.mode = state_.mode == mode ? std::nullopt : std::optional(mode);
  for (RapidFireMode item : kModes) ports_.controls.SetRapidFireChecked(item, state_.mode == item);
  state_.code = 0;
  state_.status.clear();
  if (!state_.mode) {
    ports_.window.SetTitle("Tapwright");
    ports_.controls.SetMainControlsEnabled(true);
    ports_.editor.SetEditorLocked(false);
    ports_.icon.Show(WindowIcon::kIdle);
    return;
  }
  SetStatus("");
  input_.Start(mode, hooks_.recordingKeys());
  if (mode == RapidFireMode::kMouseHold) {
    // Its keys are read at each tick of the repeater.
    UpdateInterval();
    platform_.timers.Start(kRapidFireTimer, static_cast<std::uint32_t>(state_.intervalMs));
  }
  ports_.controls.SetMainControlsEnabled(false);
  ports_.editor.SetEditorLocked(true);
  ports_.icon.Show(mode == RapidFireMode::kKey ? WindowIcon::kKeyRapidFire : WindowIcon::kMouseRapidFire);
}

void RapidFire::SetStatus(std::string_view status) {
  // Not in the editor: putting a status there would take the script's text, its undo, caret and scroll.
  state_.status = status;
  if (!state_.mode) return;
  std::string title(ModeCaption(*state_.mode));
  if (!status.empty()) title += " - " + state_.status;
  ports_.window.SetTitle(title);
}

void RapidFire::UpdateInterval() {
  // A number typed past the box's range counts as the nearer end, as the box shows it once left.
  const std::string typed = ports_.controls.RapidFireIntervalText();
  if (typed.empty()) return;
  const std::int32_t period = std::stoi(NumberInRange(typed, kIntervalRange));
  if (period == state_.intervalMs) return;
  state_.intervalMs = period;
  if (platform_.timers.IsRunning(kRapidFireTimer)) {
    platform_.timers.Start(kRapidFireTimer, static_cast<std::uint32_t>(period));
  }
}

void RapidFire::OnInputTick() {
  const std::optional<RapidFireRequest> request = input_.Take();
  if (!request || !state_.mode) return;
  switch (request->kind) {
    case RapidFireRequest::Kind::kStop: Stop(); return;
    case RapidFireRequest::Kind::kChooseKey: ChooseKey(request->vk); return;
    case RapidFireRequest::Kind::kToggleButton: ToggleButton(request->vk); return;
  }
}

void RapidFire::ChooseKey(std::uint16_t vk) {
  // Keys pressed in the program's own window work its menus, as Alt+R turns the mode off.
  if (vk == state_.code || platform_.windows.Foreground() == ports_.window.MainWindowHandle()) return;
  PauseForUserKeys(kCapturePauseMs);
  UpdateInterval();
  state_.code = vk;
  input_.SetRepeating(vk);
  SetStatus(KeyLineText(vk));
  if (!platform_.timers.IsRunning(kRapidFireTimer)) {
    platform_.timers.Start(kRapidFireTimer, static_cast<std::uint32_t>(state_.intervalMs));
  }
}

void RapidFire::ToggleButton(std::uint16_t functionKey) {
  UpdateInterval();
  for (const ButtonTrigger& trigger : kToggleTriggers) {
    if (trigger.key != functionKey) continue;
    state_.code = trigger.downFlag;
    SetStatus(trigger.status);
    if (platform_.timers.IsRunning(kRapidFireTimer)) {
      platform_.timers.Stop(kRapidFireTimer);
      input_.SetRepeating(0);
    } else {
      platform_.timers.Start(kRapidFireTimer, static_cast<std::uint32_t>(state_.intervalMs));
      input_.SetRepeating(functionKey);
    }
    PauseForUserKeys(kTogglePauseMs);
    break;
  }
  if (!platform_.timers.IsRunning(kRapidFireTimer) && !state_.status.empty()) SetStatus("");
}

void RapidFire::PauseForUserKeys(std::uint32_t ms) {
  // The keys that made the request go up meanwhile; their presses, late from the hook, ask for nothing.
  input_.SetMuted(true);
  platform_.events.ProcessPendingEvents();
  platform_.clock.SleepMilliseconds(ms);
  platform_.events.ProcessPendingEvents();
  input_.Take();
  input_.SetMuted(false);
}

void RapidFire::OnTick() {
  if (!state_.mode) return;
  // A request the hook made before this tick goes first: a stop must not let one more repetition out.
  OnInputTick();
  if (!platform_.timers.IsRunning(kRapidFireTimer)) return;
  const UserKeyState& user = input_.User();
  switch (*state_.mode) {
    case RapidFireMode::kKey:
      if (state_.code > kHighestButtonKey) TapKey();
      return;
    case RapidFireMode::kMouseToggle:
      if (user.IsDown(vk::kShift) || user.IsDown(vk::kControl) || user.IsDown(vk::kAlt)) {
        Stop();
      } else {
        ClickButton();
      }
      return;
    case RapidFireMode::kMouseHold: {
      UpdateInterval();
      state_.code = 0;
      const bool alt = user.IsDown(vk::kAlt);
      for (const ButtonTrigger& trigger : kHoldTriggers) {
        if (!alt || !user.IsDown(trigger.key)) continue;
        if (state_.status.empty()) SetStatus(trigger.status);
        state_.code = trigger.downFlag;
        break;
      }
      if (state_.code == 0 && !state_.status.empty()) SetStatus("");
      if (state_.code > 0) ClickButton();
      return;
    }
  }
}

void RapidFire::TapKey() {
  InputModule& input = ports_.output;
  input.QueueKeyEvent(vk::KeyCodeOf(state_.code), 0);
  input.QueueKeyEvent(vk::KeyCodeOf(state_.code), kKeyEventKeyUp);
  input.SendKeyQueue();
}

void RapidFire::ClickButton() {
  // Moves of 0 by 0: the click lands wherever the cursor is.
  const auto down = static_cast<std::uint32_t>(state_.code);
  InputModule& input = ports_.output;
  input.QueueMouseEvent(0, 0, down, false);
  input.QueueMouseEvent(0, 0, down * 2, false);
  input.SendMouseQueue();
}

void RapidFire::Stop() {
  if (!platform_.timers.IsRunning(kRapidFireTimer)) return;
  platform_.timers.Stop(kRapidFireTimer);
  input_.SetRepeating(0);
  // The press that stopped it is over by now; it must not count as a new choice.
  PauseForUserKeys(kStopPauseMs);
  SetStatus("");
  state_.code = 0;
}

void RapidFire::Shutdown() {
  input_.Stop();
  platform_.timers.Stop(kRapidFireTimer);
}

}  // namespace tapwright
