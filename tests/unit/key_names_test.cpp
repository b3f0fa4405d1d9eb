#include "script/key_names.h"

#include <gtest/gtest.h>

#include "script/script_error.h"
#include "support/fake_desktop.h"

namespace tapwright {
namespace {

struct NameCase {
  std::string_view name;
  std::int16_t code;
};

TEST(KeyNameToCode, EveryNamedRow) {
  const NameCase cases[] = {
      {"lshift down", -1}, {"rshift down", -1}, {"shift down", -1},  {"lshift up", -2},
      {"rshift up", -2},   {"shift up", -2},    {"lalt down", -5},   {"ralt down", -5},
      {"alt down", -5},    {"lalt up", -6},     {"ralt up", -6},     {"alt up", -6},
      {"lctrl down", -3},  {"rctrl down", -3},  {"ctrl down", -3},   {"lctrl up", -4},
      {"rctrl up", -4},    {"ctrl up", -4},     {"↑", 38},           {"→", 39},
      {"↓", 40},           {"←", 37},           {"backspace", 8},    {"tab", 9},
      {"enter", 13},       {"esc", 27},         {"lwin", 91},        {"win", 91},
      {"rwin", 92},        {"application", 93}, {"pageup", 33},      {"pgup", 33},
      {"pagedown", 34},    {"pgdn", 34},        {"home", 36},        {"end", 35},
      {"delete", 46},      {"del", 46},         {"insert", 45},      {"pause", 19},
      {"printscreen", 42}, {"prtsc", 42},       {"変換", 28},        {"無変換", 29},
      {"space", 32},       {"capslock", 240},   {"カタカナ", 242},   {"numlock", 144},
      {".", 110},          {"*", 106},          {"+", 107},          {"numpadenter", 108},
      {"-", 109},          {"/", 111},          {"scrolllock", 145}, {":", 186},
      {";", 187},          {",", 188},          {"oem(-)", 189},     {"oem(.)", 190},
      {"oem(/)", 191},     {"@", 192},          {"[", 219},          {"\\", 220},
      {"]", 221},          {"^", 222},          {"backslash", 226},  {"＼", 226},
      {"半角/全角", 25},
  };
  testing::FakeDesktop desktop;
  for (const NameCase& c : cases) EXPECT_EQ(KeyNameToCode(c.name, desktop), c.code) << c.name;
}

TEST(KeyNameToCode, NumpadFunctionKeyAndFirstCharacterRules) {
  const NameCase cases[] = {
      {"numpad0", 96},
      {"numpad7", 103},
      {"numpad9", 105},
      // Only the last character counts.
      {"numpad12", 98},
      {"f1", 112},
      {"f5", 116},
      {"f12", 123},
      {"f24", 135},
      // Every "f" goes before the number is read.
      {"ff5", 116},
      {"f1.5", 113},
      // A lone "f" is the F key; other words press the key of their first character.
      {"f", 'F'},
      {"hello", 'H'},
      {"5", '5'},
      {"a", 'A'},
      {"notepad.exe", 'N'},
      // "'" and "loop" reach here: the key of "'" needs Shift on the JIS layout, so it presses nothing.
      {"'", kNoKeyCode},
      {"loop 3", 'L'},
      // Keys the layout does not have press nothing either.
      {"あいう", kNoKeyCode},
      {"é", kNoKeyCode},
  };
  testing::FakeDesktop desktop;
  for (const NameCase& c : cases) EXPECT_EQ(KeyNameToCode(c.name, desktop), c.code) << c.name;
}

TEST(KeyNameToCode, MissingNumbersAreScriptErrors) {
  testing::FakeDesktop desktop;
  for (std::string_view name : {"numpad", "numpadx", "fx", "fast", "f1x", "f99999"}) {
    EXPECT_THROW(KeyNameToCode(name, desktop), ScriptError) << name;
  }
}

}  // namespace
}  // namespace tapwright
