/*
 * Collects recorded lines in one string until Take hands them over, and measures the waits between
 * them.
 */
#include "recorder/recorded_lines.h"

#include <utility>

namespace tapwright {
namespace {

constexpr std::int64_t kShortestWaitMs = 10;

}  // namespace

std::int64_t ElapsedMilliseconds(std::int64_t from, std::int64_t to, std::int64_t frequency) {
  if (frequency <= 0 || to <= from) return 0;
  const std::int64_t ticks = to - from;
  // Whole seconds apart from the rest, so that ticks × 1000 cannot overflow.
  const std::int64_t rest = ticks % frequency * 1000;
  std::int64_t ms = ticks / frequency * 1000 + rest / frequency;
  const std::int64_t remainder = rest % frequency;
  // At frequency 2000, 5 ticks are 2.5 ms and stay 2, while 7 ticks are 3.5 ms and become 4.
  if (remainder * 2 > frequency || (remainder * 2 == frequency && ms % 2 == 1)) ++ms;
  return ms;
}

void RecordedLines::Add(std::string_view line) {
  text_ += "\r\n";
  text_ += line;
}

void RecordedLines::AddWait(std::int64_t& lastLineTime, std::int64_t now, std::int64_t frequency) {
  const std::int64_t ms = ElapsedMilliseconds(lastLineTime, now, frequency);
  if (ms >= kShortestWaitMs) Add(std::to_string(ms));
  // Moves even when no wait was queued, so short gaps don't add up: two of 6 ms give no line.
  lastLineTime = now;
}

std::string RecordedLines::Take() { return std::exchange(text_, {}); }

}  // namespace tapwright
