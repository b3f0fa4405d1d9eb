#pragma once
#include <cstdint>

namespace tapwright {

// A window handle as a plain number; 0 is no window.
using WindowHandle = std::uint64_t;

}  // namespace tapwright
