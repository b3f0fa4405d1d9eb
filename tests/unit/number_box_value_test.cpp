/*
 * Checks how text typed into a number box is turned into a whole number within the box's range,
 * and how many digits a range needs.
 */
#include "shell/number_box_value.h"

#include <gtest/gtest.h>

namespace tapwright {
namespace {

struct Case {
  const char* typed;
  NumberRange range;
  const char* shown;
};

TEST(NumberBoxValue, TypedValuesAreBroughtIntoTheBoxsRange) {
  // Surrounding blanks, a sign and leading zeros are accepted. Text that is not entirely a whole
  // number, such as "2.5", gives the lowest value instead of its leading digits, and full-width
  // digits do not count as digits.
  const Case cases[] = {
      {"12345", kRepeatCountRange, "9999"},
      {"9999", kRepeatCountRange, "9999"},
      {"10000", kRepeatCountRange, "9999"},
      {"0", kRepeatCountRange, "0"},
      {"0", kIntervalRange, "1"},
      {"1", kIntervalRange, "1"},
      {"250", kIntervalRange, "250"},
      {"0007", kRepeatCountRange, "7"},
      {" 42 ", kRepeatCountRange, "42"},
      {"-3", kRepeatCountRange, "0"},
      {"+12", kIntervalRange, "12"},
      // Far beyond 32 bits, still only the highest value.
      {"99999999999999999999999", kIntervalRange, "9999"},
      {"-99999999999999999999999", kIntervalRange, "1"},
      // No whole number: the lowest value.
      {"", kRepeatCountRange, "0"},
      {"", kIntervalRange, "1"},
      {"abc", kIntervalRange, "1"},
      {"2.5", kRepeatCountRange, "0"},
      {"-", kIntervalRange, "1"},
      {"１２", kIntervalRange, "1"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(NumberInRange(c.typed, c.range), c.shown)
        << '"' << c.typed << "\" in " << c.range.lowest << ".." << c.range.highest;
  }
}

// The count follows the highest value alone: 9 needs one digit and 10 needs two.
TEST(NumberBoxValue, TheBoxTakesAsManyDigitsAsItsHighestValueHas) {
  EXPECT_EQ(DigitsOf(kRepeatCountRange), 4);
  EXPECT_EQ(DigitsOf(kIntervalRange), 4);
  EXPECT_EQ(DigitsOf({0, 9}), 1);
  EXPECT_EQ(DigitsOf({0, 10}), 2);
  EXPECT_EQ(DigitsOf({1, 2147483647}), 10);
}

}  // namespace
}  // namespace tapwright
