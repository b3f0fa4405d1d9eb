#include "player/key_commands.h"

#include <array>
#include <cstdint>

#include "platform/pumping_wait.h"
#include "platform/virtual_keys.h"
#include "script/key_names.h"
#include "text/utf8_text.h"

namespace tapwright {
namespace {

constexpr std::uint16_t kSnapshot = 44;

struct TypedCharacter {
  char32_t ch;
  std::uint16_t vk;
  bool shift;
};

// The KEY command's own table, for the Japanese keyboard; other characters ask the layout.
constexpr std::array kTypedCharacters{
    TypedCharacter{U'↑', 38, false},  TypedCharacter{U'→', 39, false},  TypedCharacter{U'↓', 40, false},
    TypedCharacter{U'←', 37, false},  TypedCharacter{U'.', 110, false}, TypedCharacter{U'*', 106, false},
    TypedCharacter{U'+', 107, false}, TypedCharacter{U'-', 109, false}, TypedCharacter{U'/', 111, false},
    TypedCharacter{U':', 186, false}, TypedCharacter{U';', 187, false}, TypedCharacter{U',', 188, false},
    TypedCharacter{U'@', 192, false}, TypedCharacter{U'[', 219, false}, TypedCharacter{U'\\', 220, false},
    TypedCharacter{U']', 221, false}, TypedCharacter{U'^', 222, false}, TypedCharacter{U'＼', 226, false},
    TypedCharacter{U'=', 189, true},  TypedCharacter{U'?', 191, true},  TypedCharacter{U'_', 226, true},
    TypedCharacter{U'!', 49, true},   TypedCharacter{U'"', 50, true},   TypedCharacter{U'#', 51, true},
    TypedCharacter{U'$', 52, true},   TypedCharacter{U'%', 53, true},   TypedCharacter{U'&', 54, true},
    TypedCharacter{U'\'', 55, true},  TypedCharacter{U'(', 56, true},   TypedCharacter{U')', 57, true},
    TypedCharacter{U'<', 188, true},  TypedCharacter{U'>', 190, true},  TypedCharacter{U'`', 192, true},
    TypedCharacter{U'|', 220, true},  TypedCharacter{U'{', 219, true},  TypedCharacter{U'}', 221, true},
    TypedCharacter{U'~', 222, true},
};

}  // namespace

KeyCommands::KeyCommands(Platform& platform, InputModule& input) : platform_(platform), input_(input) {}

void KeyCommands::PlayKeyLine(std::string_view l) {
  const std::int16_t code = KeyNameToCode(l, platform_.input);
  const InputModule::KeySide side =
      NamesRightHandModifier(l) ? InputModule::KeySide::kRightHand : InputModule::KeySide::kUsual;
  switch (code) {
    case kShiftDownCode: input_.QueueKeyEvent(vk::kShift, 0, side); break;
    case kShiftUpCode: input_.QueueKeyEvent(vk::kShift, kKeyEventKeyUp, side); break;
    case kCtrlDownCode: input_.QueueKeyEvent(vk::kControl, 0, side); break;
    case kCtrlUpCode: input_.QueueKeyEvent(vk::kControl, kKeyEventKeyUp, side); break;
    case kAltDownCode: input_.QueueKeyEvent(vk::kAlt, 0, side); break;
    case kAltUpCode: input_.QueueKeyEvent(vk::kAlt, kKeyEventKeyUp, side); break;
    case kPrintScreenCode:
      input_.PressKeys(kSnapshot, 0, 0);
      // Gives the system time to take the snapshot before the next line.
      WaitMilliseconds(platform_.clock, platform_.events, 100);
      return;
    default:
      if (code >= 0 && code <= vk::kHighest) input_.PressKeys(static_cast<std::uint16_t>(code), 0, 0);
      return;
  }
  input_.SendKeyQueue();
}

void KeyCommands::TypeText(std::string_view text) {
  for (std::size_t pos = 0; pos < text.size();) TypeCharacter(NextCharacter(text, pos));
}

void KeyCommands::TypeCharacter(char32_t ch) {
  for (const TypedCharacter& typed : kTypedCharacters) {
    if (typed.ch != ch) continue;
    if (typed.shift) {
      input_.PressKeys(vk::kShift, typed.vk, 0);
    } else {
      input_.PressKeys(typed.vk, 0, 0);
    }
    return;
  }
  const std::int16_t code = PlainKeyForCharacter(ToLowerCharacter(ch), platform_.input);
  if (code > vk::kHighest) return;
  const auto vk = static_cast<std::uint16_t>(code);
  if (platform_.input.IsUpperCaseCharacter(ch)) {
    input_.PressKeys(vk::kShift, vk, 0);
  } else {
    input_.PressKeys(vk, 0, 0);
  }
}

}  // namespace tapwright
