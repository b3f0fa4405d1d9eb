/*
 * Checks the numbers a script may contain: which texts count as numbers, how they round to 32 or
 * 16 bits, and which ones raise ScriptError.
 */
#include "script/script_number.h"

#include <gtest/gtest.h>

#include "script/script_error.h"

namespace tapwright {
namespace {

TEST(ScriptNumber, Grammar) {
  for (std::string_view yes : {"0", "12", "-100", "+7", " 42 ", "1.5", "1.", ".5", "-.5", "1e3", "2.5E-1",
                               "1e+2", "007", "  -3  "}) {
    EXPECT_TRUE(IsScriptNumber(yes)) << yes;
  }
  for (std::string_view no : {"", " ", "-", "+", ".", "e3", "1e", "1e+", "1.2.3", "12a", "0x10", "1 2", "--1",
                              "&H10", "1,000", "１２", "- 1"}) {
    EXPECT_FALSE(IsScriptNumber(no)) << no;
  }
}

// A half goes to the even neighbour, so 1.5 and 2.5 both give 2. Too small an exponent gives 0 and
// is no error.
TEST(ScriptNumber, ConversionRoundsHalvesToEven) {
  const std::pair<std::string_view, std::int32_t> cases[] = {
      {"0.5", 0},
      {"1.5", 2},
      {"2.5", 2},
      {"-0.5", 0},
      {"-1.5", -2},
      {"-2.5", -2},
      {"2.4999", 2},
      {"2.5001", 3},
      {"1e3", 1000},
      {"2147483647", 2147483647},
      {"-2147483648", INT32_MIN},
      {"2147483647.4", 2147483647},
      {"1e-400", 0},
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(ScriptNumberToInt32(text), expected) << text;
}

// The range is tested after rounding: 2147483647.5 rounds up to 2147483648 and fails, while
// 2147483647.4 passes. In the same way -32768.4 fits 16 bits and 32767.5 does not.
TEST(ScriptNumber, OutOfRangeAndNonNumbersAreScriptErrors) {
  for (std::string_view bad :
       {"2147483648", "2147483647.5", "-2147483649", "1e10", "1e400", "-1e400", "x", ""}) {
    EXPECT_THROW(ScriptNumberToInt32(bad), ScriptError) << bad;
  }
  EXPECT_EQ(ScriptNumberToInt16("32767"), 32767);
  EXPECT_EQ(ScriptNumberToInt16("-32768.4"), -32768);
  EXPECT_THROW(ScriptNumberToInt16("32768"), ScriptError);
  EXPECT_THROW(ScriptNumberToInt16("32767.5"), ScriptError);
}

}  // namespace
}  // namespace tapwright
