#include "player/character_strokes.h"

#include <algorithm>
#include <array>
#include <optional>

#include "text/utf8_text.h"

namespace tapwright {
namespace {

struct TableKey {
  char32_t ch;
  std::uint16_t vk;
  bool shift;
};

// Keys the KEY command presses for these characters on every layout.
constexpr std::array kArrowKeys{
    TableKey{U'↑', 38, false},
    TableKey{U'→', 39, false},
    TableKey{U'↓', 40, false},
    TableKey{U'←', 37, false},
};

// The KEY command's own table for the Japanese keyboard.
constexpr std::array kJisKeys{
    TableKey{U'.', 110, false}, TableKey{U'*', 106, false},  TableKey{U'+', 107, false},
    TableKey{U'-', 109, false}, TableKey{U'/', 111, false},  TableKey{U':', 186, false},
    TableKey{U';', 187, false}, TableKey{U',', 188, false},  TableKey{U'@', 192, false},
    TableKey{U'[', 219, false}, TableKey{U'\\', 220, false}, TableKey{U']', 221, false},
    TableKey{U'^', 222, false}, TableKey{U'＼', 226, false}, TableKey{U'=', 189, true},
    TableKey{U'?', 191, true},  TableKey{U'_', 226, true},   TableKey{U'!', 49, true},
    TableKey{U'"', 50, true},   TableKey{U'#', 51, true},    TableKey{U'$', 52, true},
    TableKey{U'%', 53, true},   TableKey{U'&', 54, true},    TableKey{U'\'', 55, true},
    TableKey{U'(', 56, true},   TableKey{U')', 57, true},    TableKey{U'<', 188, true},
    TableKey{U'>', 190, true},  TableKey{U'`', 192, true},   TableKey{U'|', 220, true},
    TableKey{U'{', 219, true},  TableKey{U'}', 221, true},   TableKey{U'~', 222, true},
};

constexpr std::uint16_t kJapaneseLanguage = 0x0411;
constexpr std::uint16_t kJisAtKey = 192;
constexpr std::uint8_t kKnownModifiers = kLayoutShift | kLayoutCtrl | kLayoutAlt;

template <std::size_t N>
std::optional<CharacterStroke> FromTable(const std::array<TableKey, N>& table, char32_t ch) {
  const auto row =
      std::find_if(table.begin(), table.end(), [ch](const TableKey& key) { return key.ch == ch; });
  if (row == table.end()) return std::nullopt;
  return CharacterStroke{CharacterStroke::Kind::kKey, row->vk, row->shift};
}

CharacterStroke LayoutStroke(char32_t ch, KeyboardLayout layout, InputDevice& input) {
  const std::optional<LayoutKey> key = input.KeyForCharacterOn(layout, ch);
  // A state the program cannot hold (kana, for one) or a dead key would type something else.
  if (!key || key->dead || (key->modifiers & ~kKnownModifiers) != 0) return {};
  return {CharacterStroke::Kind::kKey, key->vk, (key->modifiers & kLayoutShift) != 0,
          (key->modifiers & kLayoutCtrl) != 0, (key->modifiers & kLayoutAlt) != 0};
}

}  // namespace

TypingLayout TargetTypingLayout(WindowSystem& windows, InputDevice& input) {
  const WindowHandle foreground = windows.Foreground();
  // A window gone since the question has no thread either: 0 asks for the program's own layout.
  const std::uint32_t thread = foreground != 0 ? windows.OwnerOf(foreground).thread : 0;
  const KeyboardLayout layout = input.LayoutOfThread(thread);
  return {layout, IsJisLayout(layout, input)};
}

bool IsJisLayout(KeyboardLayout layout, InputDevice& input) {
  if ((layout.handle & 0xFFFF) != kJapaneseLanguage) return false;
  return input.KeyForCharacterOn(layout, U'@') == LayoutKey{kJisAtKey, 0, false};
}

CharacterStroke StrokeForCharacter(char32_t ch, const TypingLayout& target, InputDevice& input) {
  if (const auto arrow = FromTable(kArrowKeys, ch)) return *arrow;
  if (target.jis) {
    if (const auto row = FromTable(kJisKeys, ch)) return *row;
    const std::optional<LayoutKey> plain = input.KeyForCharacterOn(target.layout, ToLowerCharacter(ch));
    if (plain && plain->modifiers == 0 && !plain->dead) {
      return {CharacterStroke::Kind::kKey, plain->vk, input.IsUpperCaseCharacter(ch)};
    }
  }
  return LayoutStroke(ch, target.layout, input);
}

}  // namespace tapwright
