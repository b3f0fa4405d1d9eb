#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tapwright {

// Milliseconds between two counter values, rounded to the nearest (halves to even); 0 for a counter without
// a frequency or one that went back.
std::int64_t ElapsedMilliseconds(std::int64_t from, std::int64_t to, std::int64_t frequency);

// The lines the poll and the hooks made and the editor has not received yet, in the order they were made.
class RecordedLines {
 public:
  // Queues CR LF and the line.
  void Add(std::string_view line);
  // Queues the wait since lastLineTime when it is 10 ms or more, then moves lastLineTime to now: a wait
  // line has at least two digits, which is what tells it from a key line.
  void AddWait(std::int64_t& lastLineTime, std::int64_t now, std::int64_t frequency);
  // Everything queued, emptying the queue.
  std::string Take();
  bool Empty() const { return text_.empty(); }

 private:
  std::string text_;
};

}  // namespace tapwright
