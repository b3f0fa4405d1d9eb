#pragma once
#include <windows.h>

#include <cstdint>
#include <optional>
#include <span>

namespace tapwright {

// A group of option buttons by index: the first that is selected.
std::optional<std::int32_t> CheckedIndex(std::span<const HWND> options);

// Selects the option index and clears the others; none for an index outside the group.
void CheckOnly(std::span<const HWND> options, std::int32_t index);

}  // namespace tapwright
