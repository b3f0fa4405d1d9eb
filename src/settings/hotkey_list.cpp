#include "settings/hotkey_list.h"

#include <optional>

#include "platform/hotkeys.h"
#include "platform/virtual_keys.h"
#include "text/split_text.h"
#include "text/utf8_text.h"

namespace tapwright {
namespace {

// Accepts one to three plain digits up to max; a sign fails the digit test. The length limit keeps
// the sum at 999 or less, so it cannot overflow, and it also refuses "0012".
std::optional<std::int32_t> SmallNumber(std::string_view text, std::int32_t max) {
  text = TrimSpaces(text);
  if (text.empty() || text.size() > 3) return std::nullopt;
  std::int32_t value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  if (value > max) return std::nullopt;
  return value;
}

bool IsStorable(const MacroHotkey& item) {
  const auto fieldOk = [](const std::string& field) {
    return !field.empty() && field.find('|') == field.npos;
  };
  return item.key >= 0 && item.key <= vk::kHighest && item.modifiers >= 0 &&
         item.modifiers <= kHotkeyAllModifiers && fieldOk(item.display) && fieldOk(item.path);
}

}  // namespace

std::vector<MacroHotkey> DecodeHotkeyList(std::string_view value) {
  std::vector<MacroHotkey> items;
  if (value.empty()) return items;
  for (const std::string_view item : SplitText(value, "||")) {
    if (item.empty()) continue;
    const std::vector<std::string_view> fields = SplitText(item, "|");
    if (fields.size() < 4 || fields[2].empty() || fields[3].empty()) continue;
    const std::optional<std::int32_t> key = SmallNumber(fields[0], vk::kHighest);
    const std::optional<std::int32_t> modifiers = SmallNumber(fields[1], kHotkeyAllModifiers);
    MacroHotkey& decoded = items.emplace_back();
    if (key && modifiers) {
      decoded.key = *key;
      decoded.modifiers = *modifiers;
    }
    decoded.display = fields[2];
    decoded.path = fields[3];
  }
  return items;
}

ListEncoding EncodeHotkeyListChecked(const std::vector<MacroHotkey>& items) {
  ListEncoding encoding;
  for (std::size_t i = 0; i < items.size(); ++i) {
    const MacroHotkey& item = items[i];
    if (!IsStorable(item)) {
      encoding.leftOut.push_back(i);
      continue;
    }
    if (!encoding.value.empty()) encoding.value += "||";
    encoding.value += std::to_string(item.key) + "|" + std::to_string(item.modifiers) + "|" + item.display +
                      "|" + item.path;
  }
  return encoding;
}

std::string EncodeHotkeyList(const std::vector<MacroHotkey>& items) {
  return EncodeHotkeyListChecked(items).value;
}

}  // namespace tapwright
