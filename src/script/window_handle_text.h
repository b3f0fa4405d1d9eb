#pragma once
#include <optional>
#include <string_view>

#include "platform/window_handle.h"

namespace tapwright {

// A window handle written in a script: a decimal number, rounded like every script number, from
// -2147483648 to 4294967295. A handle has 32 significant bits, so a negative number and the unsigned number
// with the same 32 bits name the same window; the 64-bit handle is those bits sign-extended, as the system
// shares handles between 32-bit and 64-bit programs. Anything else names no window.
std::optional<WindowHandle> ParseWindowHandle(std::string_view text);

}  // namespace tapwright
