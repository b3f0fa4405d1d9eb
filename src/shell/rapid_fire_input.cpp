#include "shell/rapid_fire_input.h"

#include "platform/virtual_keys.h"
#include "script/key_line_text.h"

namespace tapwright {
namespace {

// As short as the system allows: the user sees the mode answer at once.
constexpr std::uint32_t kRequestPeriodMs = 1;
// Codes up to this are mouse buttons (1, 2, 4) or none: never a key to repeat.
constexpr std::uint16_t kHighestButtonKey = vk::kMiddleButton;
// The side-neutral modifiers (their sides come as events) and OEM codes a recording never takes.
constexpr std::uint16_t kNeverChosen[] = {vk::kShift, vk::kControl, vk::kAlt, 240, 242, 245, 246, 251};

}  // namespace

RapidFireInput::~RapidFireInput() { Stop(); }

void RapidFireInput::Start(RapidFireMode mode, const RecordingKeys& keys) {
  mode_ = mode;
  keys_ = keys;
  repeating_ = 0;
  muted_ = false;
  waitForAltUp_ = false;
  request_.reset();
  chain_.Attach(InputStage::kRapidFire,
                {.onKey = [this](const KeyHookEvent& event) { return OnKey(event); }});
}

void RapidFireInput::Stop() {
  if (!mode_) return;
  chain_.Detach(InputStage::kRapidFire);
  timers_.Stop(kRapidFireInputTimer);
  mode_.reset();
  request_.reset();
}

std::optional<RapidFireRequest> RapidFireInput::Take() {
  timers_.Stop(kRapidFireInputTimer);
  std::optional<RapidFireRequest> request = request_;
  request_.reset();
  return request;
}

HookVerdict RapidFireInput::OnKey(const KeyHookEvent& event) {
  if (!mode_) return HookVerdict::kPass;
  if (event.keyUp && !chain_.User().IsDown(vk::kAlt)) waitForAltUp_ = false;
  if (event.keyUp || event.repeat || muted_ || request_) return HookVerdict::kPass;
  std::optional<RapidFireRequest> request;
  if (*mode_ == RapidFireMode::kKey) request = KeyModeRequest(event);
  if (*mode_ == RapidFireMode::kMouseToggle) request = ToggleModeRequest(event);
  if (!request) return HookVerdict::kPass;
  request_ = request;
  try {
    if (!timers_.IsRunning(kRapidFireInputTimer)) timers_.Start(kRapidFireInputTimer, kRequestPeriodMs);
  } catch (...) {
    // Without its timer the request waits for the repeater's next tick.
  }
  return HookVerdict::kPass;
}

std::optional<RapidFireRequest> RapidFireInput::KeyModeRequest(const KeyHookEvent& event) const {
  const auto vk = vk::KeyCodeOf(event.vk);
  if (repeating_ != 0 && vk == repeating_) return RapidFireRequest{RapidFireRequest::Kind::kStop, vk};
  if (vk <= kHighestButtonKey || KeyLineText(vk).empty()) return std::nullopt;
  for (std::uint16_t never : kNeverChosen) {
    if (vk == never) return std::nullopt;
  }
  if (vk == keys_.ignoredKey || vk == keys_.moveKey || vk == keys_.clickKey) return std::nullopt;
  return RapidFireRequest{RapidFireRequest::Kind::kChooseKey, vk};
}

std::optional<RapidFireRequest> RapidFireInput::ToggleModeRequest(const KeyHookEvent& event) {
  const auto vk = vk::KeyCodeOf(event.vk);
  if (repeating_ != 0 && vk::IsShiftCtrlOrAlt(vk)) {
    waitForAltUp_ = chain_.User().IsDown(vk::kAlt);
    return RapidFireRequest{RapidFireRequest::Kind::kStop, vk};
  }
  if (vk < vk::kF1 || vk > vk::kF3 || !chain_.User().IsDown(vk::kAlt) || waitForAltUp_) return std::nullopt;
  waitForAltUp_ = true;
  return RapidFireRequest{RapidFireRequest::Kind::kToggleButton, vk};
}

}  // namespace tapwright
