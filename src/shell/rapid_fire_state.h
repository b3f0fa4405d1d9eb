#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "shell/main_commands.h"

namespace tapwright {

// Which rapid-fire mode is on, and what it repeats. The repetition runs while the rapid-fire timer does.
struct RapidFireState {
  std::optional<RapidFireMode> mode;
  // The key mode's virtual key; the mouse modes' button-down flag (2 left, 8 right, 32 middle); 0 for none
  // yet.
  std::int32_t code = 0;
  // The repeater's period, from the interval box.
  std::int32_t intervalMs = 100;
  // What repeats, as the user is shown it ("A", "左クリック"); empty while nothing does.
  std::string status;
};

}  // namespace tapwright
