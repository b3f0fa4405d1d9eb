#pragma once
#include <cstdint>

namespace tapwright {

// How the editor is laid out (the setting TextMode); kHidden hides the editor and the splitter.
enum class EditorMode : std::int32_t { kLineNumbersAndRuler = 0, kLineNumbers = 1, kPlain = 2, kHidden = 3 };

}  // namespace tapwright
