#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace tapwright {

// The text after the program name of a full command line, without the blanks that separate them.
std::string_view ArgumentsAfterProgramName(std::string_view commandLine);

// Takes the argument text apart as the program always has: quoted arguments separated by one or two blanks,
// otherwise one argument per blank-separated word.
std::vector<std::string> SplitCommandLineArguments(std::string_view text);

}  // namespace tapwright
