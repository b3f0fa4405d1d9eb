// Numbers in script lines: the grammar test and the conversion must agree and never misbehave.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "script/script_error.h"
#include "script/script_number.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const bool isNumber = tapwright::IsScriptNumber(text);
  const auto value = tapwright::ParseScriptNumber(text);
  if (isNumber != value.has_value()) __builtin_trap();
  try {
    const std::int32_t n = tapwright::ScriptNumberToInt32(text);
    if (!value || *value < -2147483648.5 || *value > 2147483647.5) __builtin_trap();
    if (n != static_cast<std::int32_t>(n)) __builtin_trap();
  } catch (const tapwright::ScriptError&) {
  }
  return 0;
}
