#include "player/key_commands.h"

#include <array>
#include <cstdint>

#include "player/character_strokes.h"
#include "player/key_names.h"
#include "player/waits.h"
#include "text/utf8_text.h"

namespace tapwright {
namespace {

constexpr std::uint16_t kShift = 16;
constexpr std::uint16_t kCtrl = 17;
constexpr std::uint16_t kAlt = 18;
constexpr std::uint16_t kSnapshot = 44;

}  // namespace

KeyCommands::KeyCommands(Platform& platform, InputModule& input) : platform_(platform), input_(input) {}

void KeyCommands::PlayKeyLine(std::string_view l) {
  const std::int16_t code = KeyNameToCode(l, platform_.input);
  const InputModule::KeySide side =
      NamesRightHandModifier(l) ? InputModule::KeySide::kRightHand : InputModule::KeySide::kUsual;
  switch (code) {
    case kShiftDownCode: input_.QueueKeyEvent(kShift, 0, side); break;
    case kShiftUpCode: input_.QueueKeyEvent(kShift, kKeyEventKeyUp, side); break;
    case kCtrlDownCode: input_.QueueKeyEvent(kCtrl, 0, side); break;
    case kCtrlUpCode: input_.QueueKeyEvent(kCtrl, kKeyEventKeyUp, side); break;
    case kAltDownCode: input_.QueueKeyEvent(kAlt, 0, side); break;
    case kAltUpCode: input_.QueueKeyEvent(kAlt, kKeyEventKeyUp, side); break;
    case kPrintScreenCode:
      input_.PressKeys(kSnapshot, 0, 0);
      // Gives the system time to take the snapshot before the next line.
      WaitMilliseconds(platform_.clock, platform_.events, 100);
      return;
    default:
      if (code >= 0 && code <= 255) input_.PressKeys(static_cast<std::uint16_t>(code), 0, 0);
      return;
  }
  input_.SendKeyQueue();
}

void KeyCommands::TypeText(std::string_view text) {
  // Asked once a line: the window that takes the text does not change while one line types.
  const TypingLayout target = TargetTypingLayout(platform_.windows, platform_.input);
  for (std::size_t pos = 0; pos < text.size();) Type(NextCharacter(text, pos), target);
}

void KeyCommands::TypeCharacter(char32_t ch) {
  Type(ch, TargetTypingLayout(platform_.windows, platform_.input));
}

void KeyCommands::Type(char32_t ch, const TypingLayout& target) {
  const CharacterStroke stroke = StrokeForCharacter(ch, target, platform_.input);
  if (stroke.kind == CharacterStroke::Kind::kUnicode) {
    input_.TypeUnicodeCharacter(ch);
    return;
  }
  std::array<std::uint16_t, 4> chord{};
  std::size_t count = 0;
  if (stroke.shift) chord[count++] = kShift;
  if (stroke.ctrl) chord[count++] = kCtrl;
  if (stroke.alt) chord[count++] = kAlt;
  chord[count++] = stroke.vk;
  input_.PressChord({chord.data(), count});
}

}  // namespace tapwright
