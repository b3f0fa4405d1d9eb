#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/input_device.h"

namespace tapwright::testing {

// The layouts the fake desktop knows, by the handles the system gives them.
inline constexpr KeyboardLayout kJisLayout{0x04110411};
inline constexpr KeyboardLayout kUsLayout{0x04090409};
inline constexpr KeyboardLayout kGermanLayout{0x04070407};
// The Japanese language on a 101/102 keyboard: the US layout's keys.
inline constexpr KeyboardLayout kJapaneseUsKeyboardLayout{0x04090411};

struct FakeLayoutKey {
  char32_t ch;
  LayoutKey key;
};

// Every character a layout types with one key and its modifiers, written out independently of the player's
// tables. An unknown layout has no keys.
const std::vector<FakeLayoutKey>& KeysOfLayout(KeyboardLayout layout);
std::optional<LayoutKey> KeyOfCharacter(KeyboardLayout layout, char32_t ch);
// The character a key types with exactly these modifiers held; nothing for a dead key.
std::optional<char32_t> CharacterOfKey(KeyboardLayout layout, std::uint16_t vk, std::uint8_t modifiers);

}  // namespace tapwright::testing
