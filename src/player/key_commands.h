#pragma once
#include <string_view>

#include "platform/platform.h"
#include "player/character_strokes.h"
#include "player/input_module.h"

namespace tapwright {

// Key lines, the modifier Down/Up lines and the KEY command.
class KeyCommands {
 public:
  KeyCommands(Platform& platform, InputModule& input);

  // l: the lower-cased, trimmed line. Throws ScriptError when the name's number is missing.
  void PlayKeyLine(std::string_view l);
  // Types each character of text, each as its own batch, for the keyboard layout of the window in the
  // foreground.
  void TypeText(std::string_view text);
  void TypeCharacter(char32_t ch);

 private:
  void Type(char32_t ch, const TypingLayout& target);

  Platform& platform_;
  InputModule& input_;
};

}  // namespace tapwright
