#include "support/fake_keyboard_layouts.h"

#include <algorithm>
#include <string_view>

namespace tapwright::testing {
namespace {

constexpr std::uint8_t kShift = kLayoutShift;
constexpr std::uint8_t kAltGr = kLayoutCtrl | kLayoutAlt;

void AddLetters(std::vector<FakeLayoutKey>& keys) {
  for (char32_t c = U'a'; c <= U'z'; ++c)
    keys.push_back({c, {static_cast<std::uint16_t>('A' + (c - U'a')), 0}});
  for (char32_t c = U'A'; c <= U'Z'; ++c) keys.push_back({c, {static_cast<std::uint16_t>(c), kShift}});
  for (char32_t c = U'0'; c <= U'9'; ++c) keys.push_back({c, {static_cast<std::uint16_t>(c), 0}});
  keys.push_back({U' ', {0x20, 0}});
  keys.push_back({U'\t', {0x09, 0}});
  keys.push_back({U'\r', {0x0D, 0}});
}

// Shifted digits 1, 2, ... in order.
void AddShiftedDigits(std::vector<FakeLayoutKey>& keys, std::u32string_view characters) {
  for (std::size_t i = 0; i < characters.size(); ++i) {
    keys.push_back({characters[i], {static_cast<std::uint16_t>(i == 9 ? '0' : '1' + i), kShift}});
  }
}

// The Japanese 106/109 keyboard.
std::vector<FakeLayoutKey> Jis() {
  std::vector<FakeLayoutKey> keys;
  AddLetters(keys);
  AddShiftedDigits(keys, U"!\"#$%&'()");
  const FakeLayoutKey symbols[] = {
      {U'-', {0xBD, 0}},  {U'=', {0xBD, kShift}}, {U'^', {0xDE, 0}},      {U'~', {0xDE, kShift}},
      {U'\\', {0xDC, 0}}, {U'|', {0xDC, kShift}}, {U'@', {0xC0, 0}},      {U'`', {0xC0, kShift}},
      {U'[', {0xDB, 0}},  {U'{', {0xDB, kShift}}, {U';', {0xBB, 0}},      {U'+', {0xBB, kShift}},
      {U':', {0xBA, 0}},  {U'*', {0xBA, kShift}}, {U']', {0xDD, 0}},      {U'}', {0xDD, kShift}},
      {U',', {0xBC, 0}},  {U'<', {0xBC, kShift}}, {U'.', {0xBE, 0}},      {U'>', {0xBE, kShift}},
      {U'/', {0xBF, 0}},  {U'?', {0xBF, kShift}}, {U'_', {0xE2, kShift}},
  };
  keys.insert(keys.end(), std::begin(symbols), std::end(symbols));
  return keys;
}

// The US 101/102 keyboard.
std::vector<FakeLayoutKey> Us() {
  std::vector<FakeLayoutKey> keys;
  AddLetters(keys);
  AddShiftedDigits(keys, U"!@#$%^&*()");
  const FakeLayoutKey symbols[] = {
      {U'-', {0xBD, 0}},  {U'_', {0xBD, kShift}}, {U'=', {0xBB, 0}}, {U'+', {0xBB, kShift}},
      {U'[', {0xDB, 0}},  {U'{', {0xDB, kShift}}, {U']', {0xDD, 0}}, {U'}', {0xDD, kShift}},
      {U'\\', {0xDC, 0}}, {U'|', {0xDC, kShift}}, {U';', {0xBA, 0}}, {U':', {0xBA, kShift}},
      {U'\'', {0xDE, 0}}, {U'"', {0xDE, kShift}}, {U',', {0xBC, 0}}, {U'<', {0xBC, kShift}},
      {U'.', {0xBE, 0}},  {U'>', {0xBE, kShift}}, {U'/', {0xBF, 0}}, {U'?', {0xBF, kShift}},
      {U'`', {0xC0, 0}},  {U'~', {0xC0, kShift}},
  };
  keys.insert(keys.end(), std::begin(symbols), std::end(symbols));
  return keys;
}

// The German QWERTZ keyboard, with AltGr and its dead accent keys.
std::vector<FakeLayoutKey> German() {
  std::vector<FakeLayoutKey> keys;
  AddLetters(keys);
  AddShiftedDigits(keys, U"!\"§$%&/()=");
  const FakeLayoutKey symbols[] = {
      {U'ß', {0xDB, 0}},
      {U'?', {0xDB, kShift}},
      {U'\\', {0xDB, kAltGr}},
      {U'´', {0xDD, 0, true}},
      {U'`', {0xDD, kShift, true}},
      {U'ü', {0xBA, 0}},
      {U'Ü', {0xBA, kShift}},
      {U'+', {0xBB, 0}},
      {U'*', {0xBB, kShift}},
      {U'~', {0xBB, kAltGr}},
      {U'ö', {0xC0, 0}},
      {U'Ö', {0xC0, kShift}},
      {U'ä', {0xDE, 0}},
      {U'Ä', {0xDE, kShift}},
      {U'#', {0xBF, 0}},
      {U'\'', {0xBF, kShift}},
      {U'^', {0xDC, 0, true}},
      {U'°', {0xDC, kShift}},
      {U'<', {0xE2, 0}},
      {U'>', {0xE2, kShift}},
      {U'|', {0xE2, kAltGr}},
      {U',', {0xBC, 0}},
      {U';', {0xBC, kShift}},
      {U'.', {0xBE, 0}},
      {U':', {0xBE, kShift}},
      {U'-', {0xBD, 0}},
      {U'_', {0xBD, kShift}},
      {U'@', {'Q', kAltGr}},
      {U'€', {'E', kAltGr}},
      {U'{', {'7', kAltGr}},
      {U'[', {'8', kAltGr}},
      {U']', {'9', kAltGr}},
      {U'}', {'0', kAltGr}},
      {U'²', {'2', kAltGr}},
      {U'³', {'3', kAltGr}},
      {U'µ', {'M', kAltGr}},
  };
  keys.insert(keys.end(), std::begin(symbols), std::end(symbols));
  return keys;
}

}  // namespace

const std::vector<FakeLayoutKey>& KeysOfLayout(KeyboardLayout layout) {
  static const std::vector<FakeLayoutKey> jis = Jis();
  static const std::vector<FakeLayoutKey> us = Us();
  static const std::vector<FakeLayoutKey> german = German();
  static const std::vector<FakeLayoutKey> none;
  if (layout == kJisLayout) return jis;
  if (layout == kUsLayout || layout == kJapaneseUsKeyboardLayout) return us;
  if (layout == kGermanLayout) return german;
  return none;
}

std::optional<LayoutKey> KeyOfCharacter(KeyboardLayout layout, char32_t ch) {
  const std::vector<FakeLayoutKey>& keys = KeysOfLayout(layout);
  const auto found =
      std::find_if(keys.begin(), keys.end(), [ch](const FakeLayoutKey& k) { return k.ch == ch; });
  if (found == keys.end()) return std::nullopt;
  return found->key;
}

std::optional<char32_t> CharacterOfKey(KeyboardLayout layout, std::uint16_t vk, std::uint8_t modifiers) {
  const std::vector<FakeLayoutKey>& keys = KeysOfLayout(layout);
  const auto found = std::find_if(keys.begin(), keys.end(), [&](const FakeLayoutKey& k) {
    return k.key.vk == vk && k.key.modifiers == modifiers;
  });
  if (found == keys.end() || found->key.dead) return std::nullopt;
  return found->ch;
}

}  // namespace tapwright::testing
