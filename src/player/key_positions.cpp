#include "player/key_positions.h"

#include <algorithm>
#include <array>
#include <optional>

#include "platform/virtual_keys.h"

namespace tapwright {
namespace {

struct FixedKey {
  std::uint16_t vk;
  KeyPosition position;
};

// Scan code set 1, as the system reports these keys whatever the layout.
constexpr std::array kFixedKeys{
    // Pause sends E1 1D 45, which the system reports as 45 without the extended flag.
    FixedKey{19, {0x45, false}},
    FixedKey{33, {0x49, true}},   // Page Up
    FixedKey{34, {0x51, true}},   // Page Down
    FixedKey{35, {0x4F, true}},   // End
    FixedKey{36, {0x47, true}},   // Home
    FixedKey{37, {0x4B, true}},   // left
    FixedKey{38, {0x48, true}},   // up
    FixedKey{39, {0x4D, true}},   // right
    FixedKey{40, {0x50, true}},   // down
    FixedKey{44, {0x37, true}},   // Print Screen
    FixedKey{45, {0x52, true}},   // Insert
    FixedKey{46, {0x53, true}},   // Delete
    FixedKey{91, {0x5B, true}},   // left Windows key
    FixedKey{92, {0x5C, true}},   // right Windows key
    FixedKey{93, {0x5D, true}},   // application key
    FixedKey{96, {0x52, false}},  // keypad 0 to 9: the keys that share the navigation keys' codes, unprefixed
    FixedKey{97, {0x4F, false}},
    FixedKey{98, {0x50, false}},
    FixedKey{99, {0x51, false}},
    FixedKey{100, {0x4B, false}},
    FixedKey{101, {0x4C, false}},
    FixedKey{102, {0x4D, false}},
    FixedKey{103, {0x47, false}},
    FixedKey{104, {0x48, false}},
    FixedKey{105, {0x49, false}},
    FixedKey{106, {0x37, false}},  // keypad *
    FixedKey{107, {0x4E, false}},  // keypad +
    // The keypad's separator is what the "numpadenter" line has always sent: it goes out at the keypad's
    // Enter key, so that programs reading scan codes see that key.
    FixedKey{108, {0x1C, true}},
    FixedKey{109, {0x4A, false}},  // keypad -
    FixedKey{110, {0x53, false}},  // keypad .
    FixedKey{111, {0x35, true}},   // keypad /
    FixedKey{144, {0x45, true}},   // Num Lock
    FixedKey{vk::kScrollLock, {0x46, false}},
    FixedKey{vk::kLeftShift, {0x2A, false}},
    FixedKey{vk::kRightShift, {0x36, false}},
    FixedKey{vk::kLeftControl, {0x1D, false}},
    FixedKey{vk::kRightControl, {0x1D, true}},
    FixedKey{vk::kLeftAlt, {0x38, false}},
    FixedKey{vk::kRightAlt, {0x38, true}},
};

std::optional<KeyPosition> FixedPosition(std::uint16_t vk) {
  const auto fixed =
      std::find_if(kFixedKeys.begin(), kFixedKeys.end(), [vk](const FixedKey& key) { return key.vk == vk; });
  if (fixed == kFixedKeys.end()) return std::nullopt;
  return fixed->position;
}

// The right-hand Shift, Ctrl and Alt for the side-neutral ones; nothing for other keys.
std::optional<std::uint16_t> RightHandTwin(std::uint16_t vk) {
  if (vk < vk::kShift || vk > vk::kAlt) return std::nullopt;
  return static_cast<std::uint16_t>(vk::kRightShift + 2 * (vk - vk::kShift));
}

}  // namespace

KeyPosition PositionOfKey(std::uint16_t vk, InputDevice& layout) {
  if (const std::optional<KeyPosition> fixed = FixedPosition(vk)) return *fixed;
  return {layout.MapVirtualKeyToScan(vk), false};
}

KeyPosition RightHandPositionOfKey(std::uint16_t vk, InputDevice& layout) {
  return PositionOfKey(RightHandTwin(vk).value_or(vk), layout);
}

bool IsRightHandTwin(std::uint16_t vk, KeyPosition position) {
  const std::optional<std::uint16_t> twin = RightHandTwin(vk);
  return twin && FixedPosition(*twin) == position;
}

}  // namespace tapwright
