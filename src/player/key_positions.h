#pragma once
#include <cstdint>

#include "platform/input_device.h"

namespace tapwright {

// Where a key sits on the keyboard, as programs that read scan codes (remote desktops, virtual machines,
// games) see it: its scan code, and whether it is one of the extended keys, which the keyboard sends with
// an E0 prefix.
struct KeyPosition {
  std::uint16_t scan = 0;
  bool extended = false;
  friend bool operator==(const KeyPosition&, const KeyPosition&) = default;
};

// The key a virtual key names. The keys around the main block (navigation, arrows, the numeric keypad, the
// Windows keys, the sided modifiers) sit at the same place on every layout; the main block's keys are asked
// of the layout.
KeyPosition PositionOfKey(std::uint16_t vk, InputDevice& layout);

// The right-hand key of Shift, Ctrl or Alt, which scripts send with the generic virtual key (16, 17, 18).
// Any other virtual key has only its one position.
KeyPosition RightHandPositionOfKey(std::uint16_t vk, InputDevice& layout);

// Whether vk sent at position is the right-hand twin of a generic modifier.
bool IsRightHandTwin(std::uint16_t vk, KeyPosition position);

}  // namespace tapwright
