#include "recorder/hook_handlers.h"

#include "platform/virtual_keys.h"
#include "recorder/recorded_point.h"

namespace tapwright {
namespace {

bool IsAltKey(std::uint16_t vk) { return vk == vk::kLeftAlt || vk == vk::kRightAlt; }

}  // namespace

HookVerdict KeyboardHookProc(const KeyHookEvent& event, RecorderState& state,
                             const RecordingKeys& keys) noexcept {
  if (IsOwnInput(event.extraInfo)) return HookVerdict::kPass;
  const std::uint16_t vk = event.vk;
  if (event.keyUp) {
    // An Alt key, or a key let go while Alt is down, comes up as a system key: any release ends the hold.
    if (keys.moveKey != 0 && vk == keys.moveKey) state.moveKeyHeld = false;
    if (keys.clickKey != 0 && vk == keys.clickKey) state.clickKeyHeld = false;
    return HookVerdict::kPass;
  }
  HookVerdict verdict = HookVerdict::kPass;
  // Windows gives an Alt press as a system key with Alt down; Wine gives it as a system key without.
  if (IsAltKey(vk) && (event.altDown || event.systemKey)) {
    if (vk == keys.moveKey) {
      state.moveKeyHeld = true;
      verdict = HookVerdict::kSwallow;
    }
    if (vk == keys.clickKey) {
      state.clickKeyHeld = true;
      verdict = HookVerdict::kSwallow;
    }
  }
  // Held while Alt is down (a system key), these come the system's way, which the hold keys leave alone.
  if (!event.systemKey && vk != 0) {
    if (vk == keys.moveKey) {
      state.moveKeyHeld = true;
      verdict = HookVerdict::kSwallow;
    } else if (vk == keys.clickKey) {
      state.clickKeyHeld = true;
      verdict = HookVerdict::kSwallow;
    }
  }
  return verdict;
}

MouseHookOutcome MouseHookProc(const MouseHookEvent& event, const RecorderState& state,
                               const RecordingOptions& options, WindowSystem& windows) {
  MouseHookOutcome outcome;
  if (IsOwnInput(event.extraInfo)) return outcome;
  if (event.action == MouseHookAction::kMove && (options.moves || state.moveKeyHeld)) {
    const LinePoint at = RecordedPoint(windows, event.point, options.clientCoordinates);
    outcome.line = (at.client ? "MouClPos(" : "MousePos(") + std::to_string(at.point.x) + "," +
                   std::to_string(at.point.y) + ")";
  } else if (event.action == MouseHookAction::kWheel && options.clicks) {
    outcome.line = "Wheel " + std::to_string(event.wheelDelta);
  }
  return outcome;
}

}  // namespace tapwright
