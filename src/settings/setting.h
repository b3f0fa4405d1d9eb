#pragma once
#include <cstdint>
#include <limits>
#include <string_view>

// A setting of the settings file: its key, spelled as the file has always spelled it, with what it reads as
// when absent and, for the numbers the program keeps within bounds, the bounds. Each converts to its key,
// for the untyped reads and writes the file's own tests use.
namespace tapwright::setting {

struct IntSetting {
  std::string_view name;
  std::int32_t defaultValue = 0;
  // A value read beyond these is held at the nearer one.
  std::int32_t lowest = std::numeric_limits<std::int32_t>::min();
  std::int32_t highest = std::numeric_limits<std::int32_t>::max();
  constexpr operator std::string_view() const { return name; }
};

// Any nonzero number is on; absent is off.
struct FlagSetting {
  std::string_view name;
  constexpr operator std::string_view() const { return name; }
};

// Text up to its first NUL character; an empty or absent value reads as defaultValue.
struct TextSetting {
  std::string_view name;
  std::string_view defaultValue;
  constexpr operator std::string_view() const { return name; }
};

}  // namespace tapwright::setting
