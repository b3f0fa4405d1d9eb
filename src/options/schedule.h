#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "settings/schedule_list.h"

namespace tapwright {

inline constexpr std::int64_t kSecondsPerDay = 86400;

// The seconds a schedule time text stands for: "H:mm:ss", three ":"-separated numbers of one or two digits,
// hours 0 to 23, minutes and seconds 0 to 59. Nothing for any other text, such as "9:00:00 AM" or "9:00".
std::optional<std::int32_t> ParseScheduleTime(std::string_view text);

// The scheduled runs as last loaded, and the check that finds which of them are due. Times are whole
// seconds of the local clock (Clock::LocalSecondsNow).
//
// An entry whose time does not parse, of the kind "停止" or of a kind it does not know never runs; so does
// an interval of 0:00:00. An entry runs at most once in the second it is due in, however many checks that
// second sees.
class Schedule {
 public:
  // Takes the entries afresh: the interval count starts at loadSecond, and what has run is forgotten.
  void Load(const std::vector<ScheduleEntry>& entries, std::int64_t loadSecond);
  bool Empty() const { return entries_.empty(); }

  // Judges every entry in list order and plays each due one before judging the next; play returns when its
  // playback has ended. The interval count is read once for the whole check, while "起動後" and "毎日" read
  // the clock when their entry is judged, so an earlier playback can carry the clock past their second.
  // A check started while one runs (from an event pump inside a playback) does nothing, and a Load during
  // a playback ends the check.
  void Check(std::int64_t programStartSecond, const std::function<std::int64_t()>& localSecondsNow,
             const std::function<void(const std::string& path)>& play);

 private:
  enum class Kind { kStopped, kAfterStart, kInterval, kDaily };
  struct Entry {
    Kind kind = Kind::kStopped;
    // Nothing when the time text does not parse: the entry never runs.
    std::optional<std::int32_t> seconds;
    std::string path;
    std::optional<std::int64_t> lastRunSecond;
  };

  // The second the entry is due in, or nothing when it is not due; reads the clock for the kinds that
  // read it when judged.
  std::optional<std::int64_t> DueSecond(const Entry& entry, std::int64_t programStartSecond,
                                        std::int64_t elapsed, std::int64_t tickSecond,
                                        const std::function<std::int64_t()>& localSecondsNow) const;

  std::vector<Entry> entries_;
  std::int64_t loadSecond_ = 0;
  std::uint64_t loads_ = 0;
  bool checking_ = false;
};

}  // namespace tapwright
