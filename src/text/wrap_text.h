#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tapwright {

// The width a piece of text takes when drawn, in whatever unit the caller lays out in.
using TextWidth = std::function<std::int32_t(std::string_view)>;

// The text broken into lines no wider than width, so that all of it can be read in a narrow window. Line
// breaks of its own (CR LF, LF or CR) stay. A line too wide breaks after the last blank or Japanese
// punctuation mark that fits, else between the last two characters that fit; a closing bracket or a comma
// never starts a line. Blanks at a break go. A single character wider than width still gets its line.
std::vector<std::string> WrapText(std::string_view text, std::int32_t width, const TextWidth& widthOf);

}  // namespace tapwright
