#include "script/key_names.h"

#include <algorithm>
#include <array>
#include <string>

#include "platform/virtual_keys.h"
#include "script/script_error.h"
#include "script/script_number.h"
#include "text/utf8_text.h"

namespace tapwright {
namespace {

// Tested in this order; the names fit the Japanese keyboard.
constexpr std::array kKeyNames{
    KeyName{"lshift down", kShiftDownCode},
    KeyName{"rshift down", kShiftDownCode},
    KeyName{"shift down", kShiftDownCode},
    KeyName{"lshift up", kShiftUpCode},
    KeyName{"rshift up", kShiftUpCode},
    KeyName{"shift up", kShiftUpCode},
    KeyName{"lalt down", kAltDownCode},
    KeyName{"ralt down", kAltDownCode},
    KeyName{"alt down", kAltDownCode},
    KeyName{"lalt up", kAltUpCode},
    KeyName{"ralt up", kAltUpCode},
    KeyName{"alt up", kAltUpCode},
    KeyName{"lctrl down", kCtrlDownCode},
    KeyName{"rctrl down", kCtrlDownCode},
    KeyName{"ctrl down", kCtrlDownCode},
    KeyName{"lctrl up", kCtrlUpCode},
    KeyName{"rctrl up", kCtrlUpCode},
    KeyName{"ctrl up", kCtrlUpCode},
    KeyName{"↑", 38},
    KeyName{"→", 39},
    KeyName{"↓", 40},
    KeyName{"←", 37},
    KeyName{"backspace", 8},
    KeyName{"tab", 9},
    KeyName{"enter", 13},
    KeyName{"esc", 27},
    KeyName{"lwin", 91},
    KeyName{"win", 91},
    KeyName{"rwin", 92},
    KeyName{"application", 93},
    KeyName{"pageup", 33},
    KeyName{"pgup", 33},
    KeyName{"pagedown", 34},
    KeyName{"pgdn", 34},
    KeyName{"home", 36},
    KeyName{"end", 35},
    KeyName{"delete", 46},
    KeyName{"del", 46},
    KeyName{"insert", 45},
    KeyName{"pause", 19},
    KeyName{"printscreen", kPrintScreenCode},
    KeyName{"prtsc", kPrintScreenCode},
    KeyName{"変換", 28},
    KeyName{"無変換", 29},
    KeyName{"space", 32},
    KeyName{"capslock", 240},
    KeyName{"カタカナ", 242},
    KeyName{"numlock", 144},
    KeyName{".", 110},
    KeyName{"*", 106},
    KeyName{"+", 107},
    KeyName{"numpadenter", 108},
    KeyName{"-", 109},
    KeyName{"/", 111},
    KeyName{"scrolllock", 145},
    KeyName{":", 186},
    KeyName{";", 187},
    KeyName{",", 188},
    KeyName{"oem(-)", 189},
    KeyName{"oem(.)", 190},
    KeyName{"oem(/)", 191},
    KeyName{"@", 192},
    KeyName{"[", 219},
    KeyName{"\\", 220},
    KeyName{"]", 221},
    KeyName{"^", 222},
    KeyName{"backslash", 226},
    KeyName{"＼", 226},
    // The half-width/full-width key that the key menu inserts: the IME toggle (VK_KANJI) is what turns the
    // input mode over when sent.
    KeyName{"半角/全角", 25},
};

}  // namespace

std::span<const KeyName> NamedKeys() { return kKeyNames; }

std::int16_t PlainKeyForCharacter(char32_t ch, InputDevice& layout) {
  const std::int16_t answer = layout.KeyForCharacter(ch);
  // -1 is "no key"; a modifier in the high byte means the character needs Shift or more, and presses nothing.
  return answer < 0 || answer > vk::kHighest ? kNoKeyCode : answer;
}

bool NamesRightHandModifier(std::string_view name) {
  return name.starts_with("rshift ") || name.starts_with("rctrl ") || name.starts_with("ralt ");
}

std::optional<std::int16_t> NamedKeyCode(std::string_view name) {
  const auto found =
      std::find_if(kKeyNames.begin(), kKeyNames.end(), [&](const KeyName& key) { return key.name == name; });
  if (found != kKeyNames.end()) return found->code;
  const auto badName = [name] {
    return ScriptError("キー名が正しくありません: 「" + std::string(name) + "」");
  };
  if (name.starts_with("numpad")) {
    const char last = name.back();
    if (last < '0' || last > '9') throw badName();
    return static_cast<std::int16_t>(96 + (last - '0'));
  }
  if (name.starts_with("f") && CountCharacters(name) >= 2) {
    std::string number(name);
    std::erase(number, 'f');
    std::int32_t code = 0;
    try {
      code = 111 + ScriptNumberToInt16(number);
    } catch (const ScriptError&) {
      throw badName();
    }
    if (code > INT16_MAX) throw badName();
    return static_cast<std::int16_t>(code);
  }
  return std::nullopt;
}

std::int16_t KeyNameToCode(std::string_view name, InputDevice& layout) {
  if (const std::optional<std::int16_t> code = NamedKeyCode(name)) return *code;
  if (name.empty()) return kNoKeyCode;
  std::size_t pos = 0;
  return PlainKeyForCharacter(NextCharacter(name, pos), layout);
}

}  // namespace tapwright
