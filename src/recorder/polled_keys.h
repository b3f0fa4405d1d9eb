#pragma once
#include <array>
#include <cstdint>

#include "input/user_key_state.h"

namespace tapwright {

// The keys and buttons as the rapid-fire modes' poll reads them from the table of what the user holds:
// down now, or pressed since the last tick, so that a tap between two ticks counts at the next.
class PolledKeys {
 public:
  explicit PolledKeys(const UserKeyState& user) : user_(user) {}

  bool IsDown(std::uint16_t vk) const;
  bool PressedSinceTick(std::uint16_t vk) const;
  // Forgets the presses of the tick that ends.
  void EndTick();

 private:
  const UserKeyState& user_;
  std::array<std::uint32_t, 256> pressesAtTick_{};
};

}  // namespace tapwright
