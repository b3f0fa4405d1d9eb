#include "options/hotkey_uses.h"

namespace tapwright {

bool SameCombination(const HotkeyUse& a, const HotkeyUse& b) {
  return a.keyCode != 0 && a.keyCode == b.keyCode && a.modifiers == b.modifiers;
}

std::optional<std::pair<std::size_t, std::size_t>> FirstClash(const std::vector<HotkeyUse>& uses) {
  for (std::size_t second = 1; second < uses.size(); ++second) {
    for (std::size_t first = 0; first < second; ++first) {
      if (SameCombination(uses[first], uses[second])) return std::pair(first, second);
    }
  }
  return std::nullopt;
}

std::string SameAsMessage(const HotkeyUse& taken) {
  return "「" + taken.keyText + "」は" + taken.name + "のホットキーと同じです";
}

std::string ClashMessage(const HotkeyUse& first, const HotkeyUse& second) {
  return "「" + second.keyText + "」が" + first.name + "と" + second.name +
         "の両方のホットキーになっています。どちらかを変えてください";
}

}  // namespace tapwright
