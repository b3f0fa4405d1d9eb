/*
 * Formats a failure for display, widening the line so adding 1 cannot overflow.
 */
#include "player/script_failure.h"

namespace tapwright {

std::string FailureText(const ScriptFailure& failure) {
  return std::to_string(std::int64_t{failure.line} + 1) + " 行目: " + failure.reason;
}

}  // namespace tapwright
