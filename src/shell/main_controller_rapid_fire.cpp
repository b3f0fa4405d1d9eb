// The rapid-fire modes: choosing one, their steps in the key poll, the repeater's tick, and stopping it.
#include <array>
#include <string>

#include "shell/main_controller.h"
#include "shell/number_box_value.h"

namespace tapwright {
namespace {

constexpr std::uint32_t kPollPeriodMs = 50;
constexpr std::uint32_t kStopPauseMs = 500;
// Lets the key that was chosen go up before it is repeated, or the next poll would stop it at once.
constexpr std::uint32_t kCapturePauseMs = 200;
// Lets the trigger keys go up before the next poll would toggle again.
constexpr std::uint32_t kTogglePauseMs = 500;
// Codes up to this are mouse buttons (1, 2, 4) or none: never a key to repeat.
constexpr std::int32_t kHighestButtonKey = 4;

constexpr std::uint16_t kShift = 16;
constexpr std::uint16_t kCtrl = 17;
constexpr std::uint16_t kAlt = 18;
constexpr std::uint16_t kF1 = 112;
constexpr std::uint16_t kF2 = 113;
constexpr std::uint16_t kF3 = 114;

// A key that, with Alt, chooses a mouse button, and what the title shows meanwhile.
struct ButtonTrigger {
  std::uint16_t key;
  std::int32_t downFlag;
  std::string_view status;
};
constexpr ButtonTrigger kLeft{kF1, static_cast<std::int32_t>(kMouseEventLeftDown), "左クリック"};
constexpr ButtonTrigger kMiddle{kF2, static_cast<std::int32_t>(kMouseEventMiddleDown), "中クリック"};
constexpr ButtonTrigger kRight{kF3, static_cast<std::int32_t>(kMouseEventRightDown), "右クリック"};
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

std::uint16_t KeyOf(std::int32_t code) { return static_cast<std::uint16_t>(code & 0xFF); }

}  // namespace

void MainController::OnRapidFireItem(RapidFireMode mode) {
  // The mode takes the poll, the editor and the controls, which the recording holds.
  if (Recording()) return;
  files_->SetCurrentFile("");
  platform_.timers.Stop(kPollTimer);
  platform_.timers.Stop(kRapidFireTimer);
  rapidFire_.mode = rapidFire_.mode == mode ? std::nullopt : std::optional(mode);
  for (RapidFireMode item : kModes) view_.SetRapidFireChecked(item, rapidFire_.mode == item);
  rapidFire_.code = 0;
  rapidFire_.status.clear();
  if (!rapidFire_.mode) {
    recorder_.StopWatchingKeys();
    SetTitle("Tapwright");
    view_.SetMainControlsEnabled(true);
    view_.SetEditorLocked(false);
    ChangeIcon(WindowIcon::kIdle);
    return;
  }
  SetRapidFireStatus("");
  if (mode == RapidFireMode::kMouseHold) {
    // Its keys are read at each tick of the repeater, with no poll in between to take in the hooks'
    // presses.
    recorder_.StopWatchingKeys();
    UpdateRapidFireInterval();
    platform_.timers.Start(kRapidFireTimer, static_cast<std::uint32_t>(rapidFire_.intervalMs));
  } else {
    recorder_.WatchKeys(CurrentRecordingKeys());
    platform_.timers.Start(kPollTimer, kPollPeriodMs);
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

RapidFireSteps MainController::RapidFirePollSteps() {
  return {.modeOn = rapidFire_.mode.has_value(),
          .keyMode = rapidFire_.mode == RapidFireMode::kKey,
          .beforePoll = [this] { return RapidFireBeforePoll(); },
          .keyCapture = [this](std::uint16_t lastKey) { return CaptureRapidFireKey(lastKey); }};
}

bool MainController::RapidFireBeforePoll() {
  const bool repeating = platform_.timers.IsRunning(kRapidFireTimer);
  if (rapidFire_.mode == RapidFireMode::kKey && repeating && recorder_.IsKeyDown(KeyOf(rapidFire_.code))) {
    StopRapidFire();
    return true;
  }
  if (rapidFire_.mode != RapidFireMode::kMouseToggle || !recorder_.IsKeyDown(kAlt)) return false;
  UpdateRapidFireInterval();
  for (const ButtonTrigger& trigger : kToggleTriggers) {
    if (!recorder_.IsKeyDown(trigger.key)) continue;
    rapidFire_.code = trigger.downFlag;
    SetRapidFireStatus(trigger.status);
    if (platform_.timers.IsRunning(kRapidFireTimer)) {
      platform_.timers.Stop(kRapidFireTimer);
    } else {
      platform_.timers.Start(kRapidFireTimer, static_cast<std::uint32_t>(rapidFire_.intervalMs));
    }
    platform_.events.ProcessPendingEvents();
    platform_.clock.SleepMilliseconds(kTogglePauseMs);
    break;
  }
  if (!platform_.timers.IsRunning(kRapidFireTimer) && !rapidFire_.status.empty()) SetRapidFireStatus("");
  return false;
}

bool MainController::CaptureRapidFireKey(std::uint16_t lastKey) {
  if (lastKey == rapidFire_.code) return true;
  if (lastKey <= kHighestButtonKey) return false;
  platform_.clock.SleepMilliseconds(kCapturePauseMs);
  UpdateRapidFireInterval();
  rapidFire_.code = lastKey;
  SetRapidFireStatus(recorder_.KeyLineTextOf(lastKey));
  if (!platform_.timers.IsRunning(kRapidFireTimer)) {
    platform_.timers.Start(kRapidFireTimer, static_cast<std::uint32_t>(rapidFire_.intervalMs));
  }
  return false;
}

void MainController::OnRapidFireTick() {
  if (!rapidFire_.mode) return;
  switch (*rapidFire_.mode) {
    case RapidFireMode::kKey:
      if (rapidFire_.code <= kHighestButtonKey) return;
      if (recorder_.IsKeyDown(KeyOf(rapidFire_.code))) {
        StopRapidFire();
      } else {
        TapRapidFireKey();
      }
      return;
    case RapidFireMode::kMouseToggle:
      if (recorder_.IsKeyDown(kShift) || recorder_.IsKeyDown(kCtrl) || recorder_.IsKeyDown(kAlt)) {
        StopRapidFire();
      } else {
        ClickRapidFireButton();
      }
      return;
    case RapidFireMode::kMouseHold: {
      UpdateRapidFireInterval();
      rapidFire_.code = 0;
      const bool alt = recorder_.IsKeyDown(kAlt);
      for (const ButtonTrigger& trigger : kHoldTriggers) {
        if (!alt || !recorder_.IsKeyDown(trigger.key)) continue;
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
  input.QueueKeyEvent(KeyOf(rapidFire_.code), 0);
  input.QueueKeyEvent(KeyOf(rapidFire_.code), kKeyEventKeyUp);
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
  platform_.events.ProcessPendingEvents();
  platform_.clock.SleepMilliseconds(kStopPauseMs);
  SetRapidFireStatus("");
  rapidFire_.code = 0;
  // The press that stopped it is over by now; the next poll must not take it for a new choice.
  recorder_.ForgetPresses();
}

}  // namespace tapwright
