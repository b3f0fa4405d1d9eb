#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tapwright {

// A hotkey the options dialog holds: the words that name what it is for in a message ("「記録」",
// "マクロ「C:\m\a.txt」"), the text its box shows, and the combination it would be registered with.
struct HotkeyUse {
  std::string name;
  std::string keyText;
  std::int32_t keyCode = 0;
  std::int32_t modifiers = 0;
};

// Two hotkeys the system could not both register: the same key with the same modifiers. A combination
// without a key registers nothing and so takes nothing from another.
bool SameCombination(const HotkeyUse& a, const HotkeyUse& b);

// The first pair of uses, in list order, that take the same combination; nothing when none do.
std::optional<std::pair<std::size_t, std::size_t>> FirstClash(const std::vector<HotkeyUse>& uses);

// Why a hotkey cannot be added: taken is the use that has its combination already.
std::string SameAsMessage(const HotkeyUse& taken);
// Why the dialog cannot apply: two of its hotkeys have the same combination.
std::string ClashMessage(const HotkeyUse& first, const HotkeyUse& second);

}  // namespace tapwright
