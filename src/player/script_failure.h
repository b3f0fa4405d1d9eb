#pragma once
#include <cstdint>
#include <string>

namespace tapwright {

// The line a playback stopped at because it could not be carried out, and why, in words for the user.
struct ScriptFailure {
  // 0-based, in the script that was played; for a failure inside a sub-macro, the line that called it.
  std::int32_t line = 0;
  std::string reason;
};

// "3 行目: <reason>", with the line counted from 1 as the editor shows it.
std::string FailureText(const ScriptFailure& failure);

}  // namespace tapwright
