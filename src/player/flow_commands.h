#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/platform.h"
#include "player/block_state.h"
#include "player/input_module.h"
#include "player/pause_request.h"
#include "player/player_state.h"

namespace tapwright {

// The value "rand k" draws from r in [0, 1): r × k rounded half to even, modulo k keeping the sign of the
// dividend, plus 1; so 1 to k for k of 1 or more. k must not be 0.
std::int32_t RandomCaseValue(double r, std::int32_t k);
// The bound k of "rand k"; nothing when it is not a number, so the line draws nothing. A bound out of range
// or 0 throws ScriptError.
std::optional<std::int32_t> ParseRandomBound(std::string_view bound);
// A number in [0, 1) from a generator seeded afresh with seed.
double ReseededUniform(std::uint32_t seed);

// The pause and lock lines, values for the branches, and the clipboard.
class FlowCommands {
 public:
  FlowCommands(Platform& platform, InputModule& input, PlayerState& player, BlockState& blocks,
               PauseRequest& pause);

  void Lock();
  void Unlock();
  void Pause();
  // bound: the text after "rand". Not a number: nothing changes; 0 or beyond 32 bits: ScriptError.
  void Random(std::string_view bound);
  void GetClip();
  void GetLoop();
  void Copy(std::string_view text);
  // Puts the text on the clipboard and presses Ctrl+V.
  void Paste(std::string_view text);

 private:
  Platform& platform_;
  InputModule& input_;
  PlayerState& player_;
  BlockState& blocks_;
  PauseRequest& pause_;
};

}  // namespace tapwright
