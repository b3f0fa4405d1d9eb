/*
 * Converts the scheduled runs to and from the single text the settings file holds. Decoding drops
 * entries that lack a field, and encoding checks each entry first, so that what it writes splits
 * back into the same fields.
 */
#include "settings/schedule_list.h"

#include "text/split_text.h"

namespace tapwright {
namespace {

// A comma is allowed in the path alone, because decoding stops looking for commas after the
// second.
bool IsStorable(const ScheduleEntry& entry) {
  return entry.kind.find_first_of(",|") == std::string::npos &&
         entry.time.find_first_of(",|") == std::string::npos && entry.path.find('|') == std::string::npos;
}

}  // namespace

std::vector<ScheduleEntry> DecodeScheduleList(std::string_view value) {
  std::vector<ScheduleEntry> entries;
  if (value.empty()) return entries;
  for (const std::string_view entry : SplitText(value, "|")) {
    const std::size_t first = entry.find(',');
    const std::size_t second = first == entry.npos ? entry.npos : entry.find(',', first + 1);
    if (second == entry.npos) continue;
    // "停止,0:05:00,a,b.txt" gives the path "a,b.txt".
    entries.push_back({std::string(entry.substr(0, first)),
                       std::string(entry.substr(first + 1, second - first - 1)),
                       std::string(entry.substr(second + 1))});
  }
  return entries;
}

ListEncoding EncodeScheduleListChecked(const std::vector<ScheduleEntry>& entries) {
  ListEncoding encoding;
  bool first = true;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const ScheduleEntry& entry = entries[i];
    if (!IsStorable(entry)) {
      // The index counts in the caller's list: if the second of three is refused, leftOut holds 1
      // and the third follows the first.
      encoding.leftOut.push_back(i);
      continue;
    }
    if (!first) encoding.value += "|";
    first = false;
    encoding.value += entry.kind + "," + entry.time + "," + entry.path;
  }
  return encoding;
}

std::string EncodeScheduleList(const std::vector<ScheduleEntry>& entries) {
  return EncodeScheduleListChecked(entries).value;
}

}  // namespace tapwright
