// The command line comes from whoever starts the program.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "shell/command_line.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::string_view arguments = tapwright::ArgumentsAfterProgramName(text);
  if (arguments.size() > text.size()) __builtin_trap();
  std::size_t total = 0;
  for (const auto& argument : tapwright::SplitCommandLineArguments(arguments)) total += argument.size();
  if (total > arguments.size()) __builtin_trap();  // arguments are pieces of the text, never more
  return 0;
}
