#include "player/flow_commands.h"

#include <cmath>
#include <random>
#include <string>

#include "platform/virtual_keys.h"
#include "script/script_error.h"
#include "script/script_number.h"
#include "text/utf8_text.h"

namespace tapwright {
namespace {

// Time for the clipboard's new owner to be seen by the target before the paste.
constexpr std::uint32_t kPasteDelayMs = 100;
constexpr std::string_view kZeroBound = "rand の上限に 0 は使えません";

}  // namespace

std::int32_t RandomCaseValue(double r, std::int32_t k) {
  if (k == 0) throw ScriptError(std::string(kZeroBound));
  // |r × k| < 2^31, so the rounded value fits; nearbyint rounds half to even in the default mode.
  const auto drawn = static_cast<std::int64_t>(std::nearbyint(r * static_cast<double>(k)));
  return static_cast<std::int32_t>(drawn % k + 1);
}

std::optional<std::int32_t> ParseRandomBound(std::string_view bound) {
  const std::string_view n = TrimSpaces(bound);
  if (!IsScriptNumber(n)) return std::nullopt;
  const std::int32_t k = ScriptNumberToInt32(n);
  if (k == 0) throw ScriptError(std::string(kZeroBound));
  return k;
}

double ReseededUniform(std::uint32_t seed) {
  std::mt19937 generator(seed);
  return static_cast<double>(generator()) / 4294967296.0;
}

FlowCommands::FlowCommands(Platform& platform, InputModule& input, PlayerState& player, BlockState& blocks,
                           PauseRequest& pause)
    : platform_(platform), input_(input), player_(player), blocks_(blocks), pause_(pause) {}

void FlowCommands::Lock() { player_.PlayLocked = true; }
void FlowCommands::Unlock() { player_.PlayLocked = false; }
void FlowCommands::Pause() { pause_.RequestPause(); }

void FlowCommands::Random(std::string_view bound) {
  const std::optional<std::int32_t> k = ParseRandomBound(bound);
  if (!k) return;
  blocks_.SwitchValue = RandomCaseValue(ReseededUniform(platform_.clock.NowMilliseconds()), *k);
}

void FlowCommands::GetClip() { blocks_.SwitchValue = platform_.clipboard.GetClipboardText(); }
void FlowCommands::GetLoop() { blocks_.SwitchValue = player_.RemainingLoops; }

void FlowCommands::Copy(std::string_view text) {
  platform_.clipboard.SetClipboardText(TrimLeadingSpaces(text));
}

void FlowCommands::Paste(std::string_view text) {
  // A clipboard that is busy still gets its Ctrl+V: the target then pastes what was there.
  platform_.clipboard.SetClipboardText(TrimLeadingSpaces(text));
  platform_.events.ProcessPendingEvents();
  platform_.clock.SleepMilliseconds(kPasteDelayMs);
  input_.PressKeys(vk::kControl, 'V', 0);
}

}  // namespace tapwright
