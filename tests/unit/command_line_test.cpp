#include "shell/command_line.h"

#include <gtest/gtest.h>

namespace tapwright {
namespace {

using Args = std::vector<std::string>;

TEST(CommandLine, SplitsAsTheProgramAlwaysHas) {
  const std::pair<std::string_view, Args> cases[] = {
      {"", {}},
      {"a.tpw", {"a.tpw"}},
      {"a.tpw /m", {"a.tpw", "/m"}},
      {"a  b", {"a", "", "b"}},
      {"\"C:\\My Macros\\a.tpw\"", {"C:\\My Macros\\a.tpw"}},
      {"\"C:\\a b.tpw\" \"/h\"", {"C:\\a b.tpw", "/h"}},
      {"\"C:\\a b.tpw\"  \"/h\"", {"C:\\a b.tpw", "/h"}},
      {"\"", {""}},
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(SplitCommandLineArguments(text), expected) << text;
}

TEST(CommandLine, ArgumentsFollowTheProgramName) {
  EXPECT_EQ(ArgumentsAfterProgramName("\"C:\\Program Files\\Tapwright.exe\" \"a b.tpw\""), "\"a b.tpw\"");
  EXPECT_EQ(ArgumentsAfterProgramName("Tapwright.exe   x.tpw"), "x.tpw");
  EXPECT_EQ(ArgumentsAfterProgramName("Tapwright.exe"), "");
  EXPECT_EQ(ArgumentsAfterProgramName("\"unterminated"), "");
}

}  // namespace
}  // namespace tapwright
