/*
 * Turns the stored schedule entries into parsed ones and plays those that are due. Load translates
 * the kind and time texts once; Check then walks the entries and asks DueSecond for the second
 * each is due in, which it remembers in lastRunSecond so that a further check in that second
 * passes the entry over. Since play may call back into this object, checking_ blocks a nested
 * Check and loads_ reveals a Load made meanwhile.
 */
#include "options/schedule.h"

#include "text/split_text.h"

namespace tapwright {
namespace {

constexpr std::string_view kAfterStart = "起動後";
constexpr std::string_view kInterval = "インターバル";
constexpr std::string_view kDaily = "毎日";

// One or two digits, at most max.
std::optional<std::int32_t> TimePart(std::string_view piece, std::int32_t max) {
  // Two digits at most also keep value below 100, so it cannot overflow. "7" and "07" both give 7,
  // while "007", "+7" and " 7" are refused.
  if (piece.empty() || piece.size() > 2) return std::nullopt;
  std::int32_t value = 0;
  for (const char c : piece) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  if (value > max) return std::nullopt;
  return value;
}

std::int64_t TimeOfDay(std::int64_t localSecond) {
  // The remainder takes the sign of the dividend: second -1 gives -1, which becomes 86399, or
  // 23:59:59.
  const std::int64_t remainder = localSecond % kSecondsPerDay;
  return remainder < 0 ? remainder + kSecondsPerDay : remainder;
}

}  // namespace

std::optional<std::int32_t> ParseScheduleTime(std::string_view text) {
  const std::vector<std::string_view> pieces = SplitText(text, ":");
  if (pieces.size() != 3) return std::nullopt;
  const std::optional<std::int32_t> hours = TimePart(pieces[0], 23);
  const std::optional<std::int32_t> minutes = TimePart(pieces[1], 59);
  const std::optional<std::int32_t> seconds = TimePart(pieces[2], 59);
  if (!hours || !minutes || !seconds) return std::nullopt;
  // "1:02:03" gives 3600 + 120 + 3 = 3723.
  return *hours * 3600 + *minutes * 60 + *seconds;
}

void Schedule::Load(const std::vector<ScheduleEntry>& entries, std::int64_t loadSecond) {
  entries_.clear();
  for (const ScheduleEntry& entry : entries) {
    // Stays for any text not matched below, "停止" included.
    Kind kind = Kind::kStopped;
    if (entry.kind == kAfterStart) {
      kind = Kind::kAfterStart;
    } else if (entry.kind == kInterval) {
      kind = Kind::kInterval;
    } else if (entry.kind == kDaily) {
      kind = Kind::kDaily;
    }
    entries_.push_back({.kind = kind, .seconds = ParseScheduleTime(entry.time), .path = entry.path});
  }
  loadSecond_ = loadSecond;
  // Counted, because a reload may bring just as many entries as before.
  ++loads_;
}

void Schedule::Check(std::int64_t programStartSecond, const std::function<std::int64_t()>& localSecondsNow,
                     const std::function<void(const std::string& path)>& play) {
  if (checking_) return;
  checking_ = true;
  // Clears the flag on every way out, also when a callback throws; otherwise no later check would
  // run.
  struct CheckingScope {
    bool& checking;
    ~CheckingScope() { checking = false; }
  } scope{checking_};
  const std::uint64_t loads = loads_;
  const std::int64_t tickSecond = localSecondsNow();
  const std::int64_t elapsed = tickSecond - loadSecond_;
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    Entry& entry = entries_[i];
    const std::optional<std::int64_t> due =
        DueSecond(entry, programStartSecond, elapsed, tickSecond, localSecondsNow);
    // An entry that has not run holds no second, so it differs from any due one.
    if (!due || entry.lastRunSecond == due) continue;
    // Set before playing, as a Load inside play destroys what entry refers to.
    entry.lastRunSecond = due;
    // The playback may load the schedule afresh, which replaces the entry.
    const std::string path = entry.path;
    play(path);
    if (loads_ != loads) break;
  }
}

std::optional<std::int64_t> Schedule::DueSecond(const Entry& entry, std::int64_t programStartSecond,
                                                std::int64_t elapsed, std::int64_t tickSecond,
                                                const std::function<std::int64_t()>& localSecondsNow) const {
  if (!entry.seconds) return std::nullopt;
  const std::int64_t seconds = *entry.seconds;
  switch (entry.kind) {
    case Kind::kAfterStart: {
      const std::int64_t now = localSecondsNow();
      if (now - programStartSecond == seconds) return now;
      return std::nullopt;
    }
    // With a load at second 1000 and an interval of 90, the entry is due at 1090 and 1180; a
    // multiple no check falls on is skipped. Zero must be ruled out before the division.
    case Kind::kInterval:
      // The count runs forward only: a clock set back before the load is no multiple of anything.
      if (seconds == 0 || elapsed <= 0 || elapsed % seconds != 0) return std::nullopt;
      return tickSecond;
    case Kind::kDaily: {
      const std::int64_t now = localSecondsNow();
      if (TimeOfDay(now) == seconds) return now;
      return std::nullopt;
    }
    case Kind::kStopped: break;
  }
  return std::nullopt;
}

}  // namespace tapwright
