#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "settings/list_encoding.h"

namespace tapwright {

// One scheduled run: its kind ("毎日", "インターバル", "起動後" or "停止"), a time text such as "0:05:00",
// and the macro file it plays. What the kind and time mean is the schedule's business; the list keeps them as
// text.
struct ScheduleEntry {
  std::string kind;
  std::string time;
  std::string path;
  friend bool operator==(const ScheduleEntry&, const ScheduleEntry&) = default;
};

// Entries are joined by "|", fields by ",": kind,time,path. The path is everything after the second ",", so a
// path with commas in it reads whole. Empty entries and entries with fewer than three fields are skipped.
std::vector<ScheduleEntry> DecodeScheduleList(std::string_view value);

// Leaves out entries with a "|" in any field or a "," in the kind or the time.
ListEncoding EncodeScheduleListChecked(const std::vector<ScheduleEntry>& entries);
// The value alone; "" for an empty list.
std::string EncodeScheduleList(const std::vector<ScheduleEntry>& entries);

}  // namespace tapwright
