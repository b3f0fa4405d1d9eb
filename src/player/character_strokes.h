#pragma once
#include <cstdint>

#include "platform/input_device.h"
#include "platform/window_system.h"

namespace tapwright {

// The layout the KEY command types for: the keyboard layout of the window that receives the keys.
struct TypingLayout {
  KeyboardLayout layout;
  // The Japanese (JIS) layout, on which the command's own table of keys holds.
  bool jis = false;
};

// The layout of the foreground window's thread, or the program's own when no window is in the foreground.
TypingLayout TargetTypingLayout(WindowSystem& windows, InputDevice& input);

// A layout of the Japanese language whose "@" is a key of its own without Shift, as on the 106/109 keyboard.
// A Japanese system with a 101/102 keyboard has the same language and is not JIS: its symbols sit where the
// US layout has them.
bool IsJisLayout(KeyboardLayout layout, InputDevice& input);

// What the KEY command sends for one character.
struct CharacterStroke {
  enum class Kind : std::uint8_t {
    kKey,      // vk with the modifiers held around it
    kUnicode,  // the character itself, for a character no key of the layout types
  };
  Kind kind = Kind::kUnicode;
  std::uint16_t vk = 0;
  bool shift = false;
  bool ctrl = false;
  bool alt = false;
  friend bool operator==(const CharacterStroke&, const CharacterStroke&) = default;
};

// The arrows are their keys on every layout. On the JIS layout the command's own table, then the key of the
// lower-case character with Shift for a capital; elsewhere, and for what that leaves, the key and modifiers
// the layout gives the character. A character no key types alone (or one that only a dead key starts) goes
// as itself.
CharacterStroke StrokeForCharacter(char32_t ch, const TypingLayout& target, InputDevice& input);

}  // namespace tapwright
