#include "options/hotkey_capture.h"

#include <utility>

#include "platform/virtual_keys.h"

namespace tapwright {
namespace {

constexpr std::string_view kSeparator = " + ";

struct NamedCode {
  std::int32_t code;
  std::string_view name;
};

// In single-key mode a held side-specific modifier wins over the key pressed; tried in this order.
constexpr NamedCode kSideKeys[] = {
    {vk::kLeftWin, "LWin"},      {vk::kRightWin, "RWin"},     {vk::kLeftShift, "LShift"},
    {vk::kRightShift, "RShift"}, {vk::kLeftControl, "LCtrl"}, {vk::kRightControl, "RCtrl"},
    {vk::kLeftAlt, "LAlt"},      {vk::kRightAlt, "RAlt"},
};

// The two numbers are separate bit sets and must not be mixed: Shift is 1 in the shift state but 4
// in the mask, and Alt is 4 in the shift state but 1 in the mask.
struct ModifierRow {
  std::int32_t shift;
  std::int32_t mask;
  std::string_view name;
};

// Hotkey mode: the words always come in the order Alt, Shift, Ctrl.
constexpr ModifierRow kModifierRows[] = {
    {1, kHotkeyShift, "Shift"},
    {2, kHotkeyControl, "Ctrl"},
    {3, kHotkeyShift | kHotkeyControl, "Shift + Ctrl"},
    {4, kHotkeyAlt, "Alt"},
    {5, kHotkeyAlt | kHotkeyShift, "Alt + Shift"},
    {6, kHotkeyAlt | kHotkeyControl, "Alt + Ctrl"},
    {7, kHotkeyAlt | kHotkeyShift | kHotkeyControl, "Alt + Shift + Ctrl"},
};

// Names of the Japanese (JIS) keyboard.
constexpr NamedCode kKeyNames[] = {
    {8, "BackSpace"},
    {9, "Tab"},
    {12, "Clear"},
    {13, "Enter"},
    {19, "Pause"},
    {20, "CapsLock"},
    {27, "Esc"},
    {28, "変換"},
    {29, "無変換"},
    {32, "スペース"},
    {33, "PageUp"},
    {34, "PageDown"},
    {35, "End"},
    {36, "Home"},
    {37, "←"},
    {38, "↑"},
    {39, "→"},
    {40, "↓"},
    {41, "Select"},
    {42, "PrintScreen"},
    {43, "Execute"},
    {44, "Snapshot"},
    {45, "Insert"},
    {46, "Delete"},
    {47, "Help"},
    {93, "Application"},
    {106, "*"},
    {107, "+"},
    {108, "Enter"},
    {109, "-"},
    {110, "."},
    {111, "/"},
    {144, "NumLock"},
    {145, "ScrollLock"},
    {186, ":"},
    {187, ";"},
    {188, ","},
    {189, "OEM(-)"},
    {190, "OEM(.)"},
    {191, "OEM(/)"},
    {192, "@"},
    {219, "["},
    {220, "\\"},
    {221, "]"},
    {222, "^"},
    {226, "BackSlash"},
    {229, "ひらがな"},
    {240, "CapsLock"},
    {242, "カタカナ/ひらがな"},
    {243, "半角/全角"},
    {244, "半角/全角"},
};

// Keys named by counting: the prefix and then the number code − base, or, without a prefix, the character
// whose code is the key code.
struct CountedNames {
  std::int32_t first;
  std::int32_t last;
  std::string_view prefix;
  std::int32_t base;
};
// Both ends of a range belong to it. Code 112 gives 112 - 111 = 1 and so "F1", 96 gives "Numpad0",
// and 65, without a prefix, gives "A".
constexpr CountedNames kCountedNames[] = {
    {48, 57, "", 0},
    {65, 90, "", 0},
    {96, 105, "Numpad", 96},
    {112, 127, "F", 111},
};

// Shift, Ctrl, Alt and the Win keys pressed alone: no key, only modifiers.
constexpr std::int32_t kModifierKeys[] = {vk::kShift, vk::kControl, vk::kAlt, vk::kLeftWin, vk::kRightWin};

}  // namespace

std::int32_t ModifiersToShift(std::int32_t modifiers) {
  std::int32_t shift = 0;
  if ((modifiers & kHotkeyWin) != 0) shift += kShiftStateWin;
  if ((modifiers & kHotkeyShift) != 0) shift += kShiftStateShift;
  if ((modifiers & kHotkeyControl) != 0) shift += kShiftStateCtrl;
  if ((modifiers & kHotkeyAlt) != 0) shift += kShiftStateAlt;
  return shift;
}

HotkeyKeyName LookUpHotkeyKeyName(std::int32_t keyCode) {
  for (const std::int32_t modifier : kModifierKeys) {
    if (keyCode == modifier) return {"", 0};
  }
  for (const NamedCode& row : kKeyNames) {
    if (keyCode == row.code) return {std::string(row.name), keyCode};
  }
  for (const CountedNames& range : kCountedNames) {
    if (keyCode < range.first || keyCode > range.last) continue;
    if (range.prefix.empty()) return {std::string(1, static_cast<char>(keyCode)), keyCode};
    return {std::string(range.prefix) + std::to_string(keyCode - range.base), keyCode};
  }
  // A code without a name is still kept, so the key is captured although no word is shown for it.
  return {"", keyCode};
}

HotkeyEntry::HotkeyEntry(std::function<bool(std::int32_t vk)> isKeyDown) : isKeyDown_(std::move(isKeyDown)) {}

// With an empty function no key counts as held; calling it would throw.
bool HotkeyEntry::IsKeyDown(std::int32_t vk) const { return isKeyDown_ && isKeyDown_(vk); }

void HotkeyEntry::CaptureKey(std::int32_t keyCode, std::int32_t shift) {
  text_.clear();
  // keyCode_ is not cleared here, so each path through the two branches has to set it.
  modifiers_ = 0;
  if (mode_ == HotkeyEntryMode::kSingleKey) {
    CaptureSingleKey(keyCode);
  } else {
    CaptureHotkey(keyCode, shift);
  }
}

void HotkeyEntry::CaptureSingleKey(std::int32_t keyCode) {
  if (keyCode == vk::kDelete || keyCode == vk::kBackSpace) {
    keyCode_ = 0;
    return;
  }
  for (const NamedCode& side : kSideKeys) {
    if (keyCode == side.code || IsKeyDown(side.code)) {
      text_ = side.name;
      keyCode_ = side.code;
      return;
    }
  }
  HotkeyKeyName found = LookUpHotkeyKeyName(keyCode);
  text_ = std::move(found.name);
  keyCode_ = found.keyCode;
}

void HotkeyEntry::CaptureHotkey(std::int32_t keyCode, std::int32_t shift) {
  if (IsKeyDown(vk::kLeftWin) || IsKeyDown(vk::kRightWin) || (shift & kShiftStateWin) != 0) {
    text_ = "Win";
    modifiers_ = kHotkeyWin;
    if (shift > 7) shift -= kShiftStateWin;
  }
  std::string_view modifierName;
  for (const ModifierRow& row : kModifierRows) {
    if (shift != row.shift) continue;
    modifiers_ += row.mask;
    modifierName = row.name;
  }
  if (!modifierName.empty()) {
    if (!text_.empty()) text_ += kSeparator;
    text_ += modifierName;
  }
  // Delete and BackSpace alone clear the box; with a modifier they are keys like any other.
  if ((keyCode == vk::kDelete || keyCode == vk::kBackSpace) && modifiers_ == 0) {
    keyCode_ = 0;
    return;
  }
  HotkeyKeyName found = LookUpHotkeyKeyName(keyCode);
  if (!text_.empty() && !found.name.empty() && found.keyCode != 0) text_ += kSeparator;
  text_ += found.name;
  keyCode_ = found.keyCode;
}

void HotkeyEntry::SetKeyCode(std::int32_t keyCode) {
  keyCode_ = keyCode < 0 || keyCode > vk::kHighest ? 0 : keyCode;
  ShowStored();
}

void HotkeyEntry::SetModifiers(std::int32_t modifiers) {
  modifiers_ = modifiers < 0 || modifiers > kHotkeyAllModifiers ? 0 : modifiers;
  ShowStored();
}

// The arguments are copies, so the pair survives the clearing of modifiers_ in CaptureKey. In
// hotkey mode a mask of 6 becomes shift 3, which leads back to mask 6 and the words "Shift +
// Ctrl".
void HotkeyEntry::ShowStored() { CaptureKey(keyCode_, ModifiersToShift(modifiers_)); }

void HotkeyEntry::SetMode(std::int32_t mode) {
  mode_ = mode != 0 ? HotkeyEntryMode::kSingleKey : HotkeyEntryMode::kHotkey;
}

void HotkeyEntry::SetText(std::string_view text) { text_ = text; }

}  // namespace tapwright
