#pragma once
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace tapwright {

// Empty until a command sets it; "rand" and "getloop" give numbers, "getclip" and GT texts.
using SwitchValueType = std::variant<std::monostate, std::string, std::int32_t>;

// Where the innermost switch block stands.
enum class SwitchPhase : std::int32_t { kNoCaseMatched = 0, kRunningCase = 1, kCaseOver = 2 };

// State of the switch and repeat blocks, shared by a script and the sub-macros it calls.
struct BlockState {
  std::int32_t SwitchDepth = 0;
  SwitchPhase SwitchState = SwitchPhase::kNoCaseMatched;
  SwitchValueType SwitchValue;
  // Parallel stacks, each with a bottom element that is never removed.
  std::vector<std::int32_t> RepeatCounts{0};
  std::vector<std::int32_t> RepeatLines{0};
};

}  // namespace tapwright
