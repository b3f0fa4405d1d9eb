#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "platform/input_device.h"

namespace tapwright {

// Codes of KeyNameToCode besides virtual keys 0 to 255.
inline constexpr std::int16_t kShiftDownCode = -1;
inline constexpr std::int16_t kShiftUpCode = -2;
inline constexpr std::int16_t kCtrlDownCode = -3;
inline constexpr std::int16_t kCtrlUpCode = -4;
inline constexpr std::int16_t kAltDownCode = -5;
inline constexpr std::int16_t kAltUpCode = -6;
inline constexpr std::int16_t kPrintScreenCode = 42;
// Any code above 255 presses nothing.
inline constexpr std::int16_t kNoKeyCode = 0x100;

struct KeyName {
  std::string_view name;
  std::int16_t code;
};

// The names of KeyNameToCode's table, in the order they are tested; the "numpad" and "f" forms and the keys
// of single characters come after them.
std::span<const KeyName> NamedKeys();

// name: a lower-cased, trimmed key line. Throws ScriptError for "numpad" or "f" names whose number is
// missing or out of range.
std::int16_t KeyNameToCode(std::string_view name, InputDevice& layout);
// The code of a name of the table or a "numpad" or "f" name, throwing as KeyNameToCode does; nothing for any
// other name, which KeyNameToCode reads as the key of its first character.
std::optional<std::int16_t> NamedKeyCode(std::string_view name);

// Whether a modifier line names the right-hand key ("rshift down", "rctrl up", ...). Its code is the generic
// one all the same.
bool NamesRightHandModifier(std::string_view name);

// The key that types ch on the active layout without a modifier, or kNoKeyCode.
std::int16_t PlainKeyForCharacter(char32_t ch, InputDevice& layout);

}  // namespace tapwright
