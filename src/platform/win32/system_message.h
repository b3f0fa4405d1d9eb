#pragma once
#include <cstdint>
#include <string>

namespace tapwright {

// The system's own words for an error code, in the user's language, without the trailing line break; a
// plain "error <code>" when the system has none.
std::string SystemMessage(std::uint32_t error);

}  // namespace tapwright
