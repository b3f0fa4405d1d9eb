#include "player/key_positions.h"

#include <algorithm>
#include <array>
#include <optional>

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
    FixedKey{145, {0x46, false}},  // Scroll Lock
    FixedKey{160, {0x2A, false}},  // left and right Shift, Ctrl, Alt
    FixedKey{161, {0x36, false}},
    FixedKey{162, {0x1D, false}},
    FixedKey{163, {0x1D, true}},
    FixedKey{164, {0x38, false}},
    FixedKey{165, {0x38, true}},
};

std::optional<KeyPosition> FixedPosition(std::uint16_t vk) {
  const auto fixed =
      std::find_if(kFixedKeys.begin(), kFixedKeys.end(), [vk](const FixedKey& key) { return key.vk == vk; });
  if (fixed == kFixedKeys.end()) return std::nullopt;
  return fixed->position;
}

// VK_RSHIFT, VK_RCONTROL and VK_RMENU for Shift, Ctrl and Alt; nothing for other keys.
std::optional<std::uint16_t> RightHandTwin(std::uint16_t vk) {
  constexpr std::uint16_t kShift = 16;
  constexpr std::uint16_t kAlt = 18;
  constexpr std::uint16_t kRightShift = 161;
  if (vk < kShift || vk > kAlt) return std::nullopt;
  return static_cast<std::uint16_t>(kRightShift + 2 * (vk - kShift));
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
