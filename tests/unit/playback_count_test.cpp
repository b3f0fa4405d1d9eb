/*
 * Checks how a playback count is read from two sources: a loop line at the very start of a script,
 * and the text of the repeat box. The loop line keeps its presence apart from its number, so a bad
 * number still leaves a loop line, whereas the box turns unreadable text into 0.
 */
#include "player/playback_count.h"

#include <gtest/gtest.h>

namespace tapwright {
namespace {

TEST(PlaybackCountTest, AFirstLineLoopGivesItsNumber) {
  struct Case {
    std::string_view script;
    // Needs just the four ASCII letters, in either case, at the first character: "loopy 3" is a
    // loop line without a count, and " loop 3" is none.
    bool loopLine;
    std::optional<std::int32_t> count;
  };
  const Case cases[] = {
      {"loop 3\r\na", true, 3},
      {"LOOP 3\r\na", true, 3},
      {"Loop 3 \r\na", true, 3},
      {"loop3\r\n", true, 3},
      {"loop   12   \r\n", true, 12},
      {"loop 2.5\r\n", true, 2},  // halves go to the even neighbour
      {"loop 3.5\r\n", true, 4},
      {"loop -2\r\n", true, -2},
      {"loop 3\r\nloop 4\r\n", true, 3},
      {"loop 5", true, std::nullopt},  // no line break: no count
      {"loop\r\n", true, std::nullopt},
      {"loop x\r\n", true, std::nullopt},
      {"loopy 3\r\n", true, std::nullopt},
      {"loop 3 4\r\n", true, std::nullopt},
      {"loop 1e10\r\n", true, std::nullopt},  // beyond 32 bits
      {"loop 3\ra\r\n", true, std::nullopt},  // a lone CR does not end the line
      {"a\r\nloop 3\r\n", false, std::nullopt},
      {" loop 3\r\n", false, std::nullopt},
      {"loo", false, std::nullopt},
      {"ｌｏｏｐ 3\r\n", false, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(StartsWithLoopLine(c.script), c.loopLine) << c.script;
    EXPECT_EQ(LoopLineCount(c.script), c.count) << c.script;
  }
}

TEST(PlaybackCountTest, TheRepeatBoxGivesItsNumberOrNothing) {
  struct Case {
    std::string_view box;
    // 0 means a typed 0 as well as unreadable text such as "3x" or a number beyond 32 bits.
    std::int32_t count;
  };
  const Case cases[] = {
      {"1", 1},   {" 3 ", 3}, {"+4", 4}, {"2.5", 2}, {"0", 0},           {"-2", -2},
      {"abc", 0}, {"", 0},    {"3x", 0}, {"３", 0},  {"99999999999", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(RepeatBoxCount(c.box), c.count) << c.box;
}

}  // namespace
}  // namespace tapwright
