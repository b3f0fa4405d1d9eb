#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "settings/list_encoding.h"

namespace tapwright {

// One item of the Hotkey setting: a RegisterHotKey pair, the text the hotkey entry control shows for it, and
// the macro file it plays. Item k of the decoded list is hotkey id 512 + k; key 0 means the item has no
// hotkey to register, but it keeps its place and its macro.
struct MacroHotkey {
  std::int32_t key = 0;
  std::int32_t modifiers = 0;
  std::string display;
  std::string path;
  friend bool operator==(const MacroHotkey&, const MacroHotkey&) = default;
};

// Items are joined by "||", fields by "|": key|modifiers|display|path. Empty items are skipped, and so are
// items with fewer than four fields or an empty display or path: they name no macro and could not be stored.
// An item whose key or modifiers are not a virtual-key code (0 to 255) and a modifier mask (0 to 15) keeps
// its display and path with key and modifiers 0. Fields after the fourth are ignored.
std::vector<MacroHotkey> DecodeHotkeyList(std::string_view value);

// Leaves out items with an empty display or path, a "|" in either, or a key or modifier mask out of range.
ListEncoding EncodeHotkeyListChecked(const std::vector<MacroHotkey>& items);
// The value alone; "" for an empty list.
std::string EncodeHotkeyList(const std::vector<MacroHotkey>& items);

}  // namespace tapwright
