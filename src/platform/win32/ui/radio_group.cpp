#include "platform/win32/ui/radio_group.h"

namespace tapwright {

std::optional<std::int32_t> CheckedIndex(std::span<const HWND> options) {
  for (std::size_t i = 0; i < options.size(); ++i) {
    if (SendMessageW(options[i], BM_GETCHECK, 0, 0) == BST_CHECKED) return static_cast<std::int32_t>(i);
  }
  return std::nullopt;
}

void CheckOnly(std::span<const HWND> options, std::int32_t index) {
  for (std::size_t i = 0; i < options.size(); ++i) {
    const bool chosen = index >= 0 && static_cast<std::size_t>(index) == i;
    SendMessageW(options[i], BM_SETCHECK, chosen ? BST_CHECKED : BST_UNCHECKED, 0);
  }
}

}  // namespace tapwright
