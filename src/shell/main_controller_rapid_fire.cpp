// The rapid-fire modes: choosing one, acting on the user's presses, the repeater's tick, and stopping it.
#include <array>
#include <string>

#include "platform/virtual_keys.h"
#include "recorder/key_line_text.h"
#include "shell/main_controller.h"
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

void MainController::OnRapidFireItem(RapidFireMode mode) {
  // The mode takes the editor and the controls, which the recording holds.
  if (Recording()) return;
  files_->SetCurrentFile("");
  platform_.timers.Stop(kRapidFireTimer);
  rapidFireInput_.Stop();
  rapidFire_.mode = rapidFire_.mode == mode ? std::nullopt : std::optional(mode);
  for (RapidFireMode item : kModes) view_.SetRapidFireChecked(item, rapidFire_.mode == item);
  rapidFire_.code = 0;
  rapidFire_.status.clear();
  if (!rapidFire_.mode) {
    SetTitle("Tapwright");
    view_.SetMainControlsEnabled(true);
    view_.SetEditorLocked(false);
    ChangeIcon(WindowIcon::kIdle);
    return;
  }
  SetRapidFireStatus("");
  rapidFireInput_.Start(mode, CurrentRecordingKeys());
  if (mode == RapidFireMode::kMouseHold) {
    // Its keys are read at each tick of the repeater.
    UpdateRapidFireInterval();
    platform_.timers.Start(kRapidFireTimer, static_cast<std::uint32_t>(rapidFire_.intervalMs));
  }
  view_.SetMainControlsEnabled(false);
  view_.SetEditorLocked(true);
  ChangeIcon(mode == RapidFireMode::kKey ? WindowIcon::kKeyRapidFire : WindowIcon::kMouseRapidFire);
}

void MainController::SetRapidFireStatus(std::string_view status) {
  // Not in the editor: putting a status there would take the script's text, its undo, caret and scroll.
  rapidFire_.status = status;
  if (!rapidFire_.mode) return;
  std::string title(ModeCaption(*rapidFire_.mode));
  if (!status.empty()) title += " - " + rapidFire_.status;
  SetTitle(title);
}

void MainController::UpdateRapidFireInterval() {
  // A number typed past the box's range counts as the nearer end, as the box shows it once left.
  const std::string typed = view_.RapidFireIntervalText();
  if (typed.empty()) return;
  const std::int32_t period = std::stoi(NumberInRange(typed, kIntervalRange));
  if (period == rapidFire_.intervalMs) return;
  rapidFire_.intervalMs = period;
  if (platform_.timers.IsRunning(kRapidFireTimer)) {
    platform_.timers.Start(kRapidFireTimer, static_cast<std::uint32_t>(period));
  }
}

void MainController::OnRapidFireInput() {
  const std::optional<RapidFireRequest> request = rapidFireInput_.Take();
  if (!request || !rapidFire_.mode) return;
  switch (request->kind) {
    case RapidFireRequest::Kind::kStop: StopRapidFire(); return;
    case RapidFireRequest::Kind::kChooseKey: ChooseRapidFireKey(request->vk); return;
    case RapidFireRequest::Kind::kToggleButton: ToggleRapidFireButton(request->vk); return;
  }
}

void MainController::ChooseRapidFireKey(std::uint16_t vk) {
  // Keys pressed in the program's own window work its menus, as Alt+R turns the mode off.
  if (vk == rapidFire_.code || platform_.windows.Foreground() == view_.MainWindowHandle()) return;
  PauseForUserKeys(kCapturePauseMs);
  UpdateRapidFireInterval();
  rapidFire_.code = vk;
  rapidFireInput_.SetRepeating(vk);
  SetRapidFireStatus(KeyLineText(vk));
  if (!platform_.timers.IsRunning(kRapidFireTimer)) {
    platform_.timers.Start(kRapidFireTimer, static_cast<std::uint32_t>(rapidFire_.intervalMs));
  }
}

void MainController::ToggleRapidFireButton(std::uint16_t functionKey) {
  UpdateRapidFireInterval();
  for (const ButtonTrigger& trigger : kToggleTriggers) {
    if (trigger.key != functionKey) continue;
    rapidFire_.code = trigger.downFlag;
    SetRapidFireStatus(trigger.status);
    if (platform_.timers.IsRunning(kRapidFireTimer)) {
      platform_.timers.Stop(kRapidFireTimer);
      rapidFireInput_.SetRepeating(0);
    } else {
      platform_.timers.Start(kRapidFireTimer, static_cast<std::uint32_t>(rapidFire_.intervalMs));
      rapidFireInput_.SetRepeating(functionKey);
    }
    PauseForUserKeys(kTogglePauseMs);
    break;
  }
  if (!platform_.timers.IsRunning(kRapidFireTimer) && !rapidFire_.status.empty()) SetRapidFireStatus("");
}

void MainController::PauseForUserKeys(std::uint32_t ms) {
  // The keys that made the request go up meanwhile; their presses, late from the hook, ask for nothing.
  rapidFireInput_.SetMuted(true);
  platform_.events.ProcessPendingEvents();
  platform_.clock.SleepMilliseconds(ms);
  platform_.events.ProcessPendingEvents();
  rapidFireInput_.Take();
  rapidFireInput_.SetMuted(false);
}

void MainController::OnRapidFireTick() {
  if (!rapidFire_.mode) return;
  // A request the hook made before this tick goes first: a stop must not let one more repetition out.
  OnRapidFireInput();
  if (!platform_.timers.IsRunning(kRapidFireTimer)) return;
  const UserKeyState& user = rapidFireInput_.User();
  switch (*rapidFire_.mode) {
    case RapidFireMode::kKey:
      if (rapidFire_.code > kHighestButtonKey) TapRapidFireKey();
      return;
    case RapidFireMode::kMouseToggle:
      if (user.IsDown(vk::kShift) || user.IsDown(vk::kControl) || user.IsDown(vk::kAlt)) {
        StopRapidFire();
      } else {
        ClickRapidFireButton();
      }
      return;
    case RapidFireMode::kMouseHold: {
      UpdateRapidFireInterval();
      rapidFire_.code = 0;
      const bool alt = user.IsDown(vk::kAlt);
      for (const ButtonTrigger& trigger : kHoldTriggers) {
        if (!alt || !user.IsDown(trigger.key)) continue;
        if (rapidFire_.status.empty()) SetRapidFireStatus(trigger.status);
        rapidFire_.code = trigger.downFlag;
        break;
      }
      if (rapidFire_.code == 0 && !rapidFire_.status.empty()) SetRapidFireStatus("");
      if (rapidFire_.code > 0) ClickRapidFireButton();
      return;
    }
  }
}

void MainController::TapRapidFireKey() {
  InputModule& input = script_.Input();
  input.QueueKeyEvent(vk::KeyCodeOf(rapidFire_.code), 0);
  input.QueueKeyEvent(vk::KeyCodeOf(rapidFire_.code), kKeyEventKeyUp);
  input.SendKeyQueue();
}

void MainController::ClickRapidFireButton() {
  // Moves of 0 by 0: the click lands wherever the cursor is.
  const auto down = static_cast<std::uint32_t>(rapidFire_.code);
  InputModule& input = script_.Input();
  input.QueueMouseEvent(0, 0, down, false);
  input.QueueMouseEvent(0, 0, down * 2, false);
  input.SendMouseQueue();
}

void MainController::StopRapidFire() {
  if (!platform_.timers.IsRunning(kRapidFireTimer)) return;
  platform_.timers.Stop(kRapidFireTimer);
  rapidFireInput_.SetRepeating(0);
  // The press that stopped it is over by now; it must not count as a new choice.
  PauseForUserKeys(kStopPauseMs);
  SetRapidFireStatus("");
  rapidFire_.code = 0;
}

}  // namespace tapwright
