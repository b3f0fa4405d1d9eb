#include "script/window_handle_text.h"

#include <cmath>
#include <cstdint>

#include "script/script_number.h"

namespace tapwright {

std::optional<WindowHandle> ParseWindowHandle(std::string_view text) {
  const std::optional<double> value = ParseScriptNumber(text);
  if (!value) return std::nullopt;
  // nearbyint in the default rounding mode rounds halves to even, as every script number does.
  const double rounded = std::nearbyint(*value);
  if (!(rounded >= -2147483648.0 && rounded <= 4294967295.0)) return std::nullopt;
  const auto bits = static_cast<std::uint32_t>(static_cast<std::int64_t>(rounded));
  return static_cast<WindowHandle>(static_cast<std::int64_t>(static_cast<std::int32_t>(bits)));
}

}  // namespace tapwright
