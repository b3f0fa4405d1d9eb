/*
 * Plays key lines and types text by turning each into key chords or Unicode characters for
 * InputModule. A key line is resolved to a code: modifier Down and Up lines send a single event
 * and leave the key as it is for later lines, while other keys are pressed and released in one
 * batch. Typed characters pass through StrokeForCharacter, which picks a key with modifiers or the
 * character itself for the target window's layout.
 */
#include "player/key_commands.h"

#include <array>
#include <cstdint>

#include "platform/pumping_wait.h"
#include "platform/virtual_keys.h"
#include "player/character_strokes.h"
#include "script/key_names.h"
#include "text/utf8_text.h"

namespace tapwright {
namespace {

constexpr std::uint16_t kSnapshot = 44;

}  // namespace

KeyCommands::KeyCommands(Platform& platform, InputModule& input) : platform_(platform), input_(input) {}

void KeyCommands::PlayKeyLine(std::string_view l) {
  const std::int16_t code = KeyNameToCode(l, platform_.input);
  const InputModule::KeySide side =
      NamesRightHandModifier(l) ? InputModule::KeySide::kRightHand : InputModule::KeySide::kUsual;
  // The modifier cases only queue their event and break to the shared SendKeyQueue below; the
  // other cases return because PressKeys has already sent its batch.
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
      // Codes outside this range press nothing, and code 0 gives PressKeys an empty chord, which
      // also sends nothing.
      if (code >= 0 && code <= vk::kHighest) input_.PressKeys(static_cast<std::uint16_t>(code), 0, 0);
      return;
  }
  input_.SendKeyQueue();
}

void KeyCommands::TypeText(std::string_view text) {
  // Asked once a line: the window that takes the text does not change while one line types.
  const TypingLayout target = TargetTypingLayout(platform_.windows, platform_.input);
  // NextCharacter moves pos forward past the character it returns, so the loop has no step of its
  // own.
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
  // Room for three modifiers and the key. The key goes last so that it is pressed while the
  // modifiers are down: Shift with A becomes Shift down, A down, A up, Shift up.
  std::array<std::uint16_t, 4> chord{};
  std::size_t count = 0;
  if (stroke.shift) chord[count++] = vk::kShift;
  if (stroke.ctrl) chord[count++] = vk::kControl;
  if (stroke.alt) chord[count++] = vk::kAlt;
  chord[count++] = stroke.vk;
  input_.PressChord({chord.data(), count});
}

}  // namespace tapwright
