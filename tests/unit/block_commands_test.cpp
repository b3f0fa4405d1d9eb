/*
 * Plays short scripts on a fake desktop and reads the path taken through switch and repeat blocks
 * from the letters that were typed. A switch compares its labels with the value in the harness's
 * block state, which a test sets directly or lets rand or getloop set. Playing again resets the
 * line, the playing flag and the failure, but not the block state or the typed text. Table tests
 * therefore build a new harness for each case, while others count on what an earlier run left
 * behind.
 */
#include "player/block_commands.h"

#include <gtest/gtest.h>

#include <set>

#include "player/flow_commands.h"
#include "support/script_harness.h"
#include "support/script_text.h"

namespace tapwright {
namespace {

using testing::ScriptHarness;
using testing::ScriptText;

class BlockCommandsTest : public ::testing::Test {
 protected:
  // Returns what has been typed since the harness was made, not just by this script, because
  // nothing clears the desktop's text between runs.
  std::u32string Run(std::string_view text) {
    h_.Play(text);
    return h_.desktop.TypedText();
  }
  ScriptHarness h_;
};

// A text value needs an identical label, blanks and letter case included. A number reads the label
// as a number, so 2 matches "02", "2.0" and "+2", but 2.5 is not rounded to fit. An absent value
// matches the empty label alone; the number 0 does not.
TEST(CaseMatchesTest, ComparesTextsExactlyAndNumbersByValue) {
  struct Case {
    SwitchValueType value;
    std::string_view label;
    bool matches;
  };
  const Case cases[] = {
      {std::string("Yes"), "Yes", true},   {std::string("Yes"), "yes", false},
      {std::string("Yes"), "Yes ", false}, {std::string("02"), "2", false},  // texts stay texts
      {std::string(""), "", true},         {std::int32_t{2}, "2", true},
      {std::int32_t{2}, "02", true},       {std::int32_t{2}, "2.0", true},
      {std::int32_t{2}, "+2", true},       {std::int32_t{2}, "2.5", false},
      {std::int32_t{2}, "two", false},     {std::int32_t{-1}, "-1", true},
      {std::int32_t{0}, "", false},        {std::monostate{}, "", true},
      {std::monostate{}, "0", false},
  };
  for (const Case& c : cases) EXPECT_EQ(CaseMatches(c.value, c.label), c.matches) << c.label;
}

// Inner and outer blocks share one switch value. With the value 2, the inner case in an untaken
// branch skips Case 9, but the inner close tag ends the skipping, so "c" is typed although it
// stands under Case 1. A default placed first runs its own lines, and the matching Case 2 after it
// is then skipped.
TEST_F(BlockCommandsTest, SwitchRunsTheBranchTheValueSelects) {
  struct Case {
    std::string name;
    SwitchValueType value;
    std::string script;
    std::u32string typed;
  };
  // The "z" after the block is typed whichever branch runs, which shows that skipping ends at the
  // close tag.
  const std::string threeCases =
      ScriptText({"<Switch>", "<Case 2>", "a", "<Case 3>", "b", "<Default>", "c", "</Switch>", "z"});
  const Case cases[] = {
      {"case 2", std::int32_t{2}, threeCases, U"az"},
      {"case 3", std::int32_t{3}, threeCases, U"bz"},
      {"default", std::int32_t{1}, threeCases, U"cz"},
      {"letter case counts", std::string("Yes"),
       ScriptText({"<Switch>", "<Case yes>", "a", "<Default>", "b", "</Switch>"}), U"b"},
      {"labels keep their case", std::string("Yes"), ScriptText({"<switch>", "<CASE Yes>", "a", "</SWITCH>"}),
       U"a"},
      {"lines before the first label are skipped", std::int32_t{1},
       ScriptText({"<Switch>", "a", "<Case 1>", "b", "</Switch>"}), U"b"},
      {"a later case with the same value runs too", std::int32_t{1},
       ScriptText({"<Switch>", "<Case 1>", "a", "<Case 2>", "b", "<Case 1>", "c", "</Switch>"}), U"ac"},
      {"default before the cases runs until the next label", std::int32_t{2},
       ScriptText({"<Switch>", "<Default>", "a", "<Case 2>", "b", "<Case 3>", "c", "</Switch>"}), U"a"},
      {"empty value matches the empty label", std::monostate{},
       ScriptText({"<Switch>", "<Case 1>", "a", "<Case >", "b", "</Switch>"}), U"b"},
      {"inner block inside a taken branch", std::int32_t{1},
       ScriptText({"<Switch>", "<Case 1>", "a", "<Switch>", "<Case 9>", "b", "</Switch>", "c", "<Case 2>",
                   "d", "</Switch>", "e"}),
       U"ace"},
      {"inner block inside a branch not taken runs the rest of that branch", std::int32_t{2},
       ScriptText({"<Switch>", "<Case 1>", "a", "<Switch>", "<Case 9>", "b", "</Switch>", "c", "</Switch>"}),
       U"c"},
      {"Japanese label", std::string("クリップ"),
       ScriptText({"<Switch>", "<Case コピー>", "a", "<Case クリップ >", "b", "</Switch>"}), U"b"},
      {"labels outside a block do nothing", std::int32_t{1}, ScriptText({"<Case 2>", "a", "<Default>", "b"}),
       U"ab"},
  };
  for (const Case& c : cases) {
    ScriptHarness h;
    h.blocks.SwitchValue = c.value;
    h.Play(c.script);
    EXPECT_EQ(h.desktop.TypedText(), c.typed) << c.name;
    // The depth must be back at 0 even for labels that stand outside a block.
    EXPECT_EQ(h.blocks.SwitchDepth, 0) << c.name;
  }
}

TEST_F(BlockCommandsTest, ACloseSwitchWithoutAnOpenBlockIsARunTimeError) {
  EXPECT_TRUE(h_.FailsAsLine("</Switch>"));
  EXPECT_EQ(h_.blocks.SwitchDepth, 0);
  struct Case {
    std::string script;
    std::int32_t failedLine;
  };
  const Case cases[] = {
      {ScriptText({"a", "</Switch>", "b"}), 1},
      {ScriptText({"<Switch>", "</Switch>", "</Switch>", "b"}), 2},
      {ScriptText({"<Switch>", "<Switch>", "</Switch>", "</Switch>", "</SWITCH>"}), 4},
  };
  for (const Case& c : cases) {
    ScriptHarness h;
    h.Play(c.script);
    EXPECT_EQ(h.player.CurrentLine, c.failedLine) << c.script;
    EXPECT_EQ(h.desktop.TypedText().find(U'b'), std::u32string::npos) << c.script;
    EXPECT_EQ(h.blocks.SwitchDepth, 0) << c.script;
  }
}

TEST_F(BlockCommandsTest, RandThreeRunsExactlyTheDrawnBranch) {
  const std::string script =
      ScriptText({"rand 3", "<Switch>", "<Case 1>", "a", "<Case 2>", "b", "<Default>", "c", "</Switch>"});
  std::set<std::u32string> seen;
  // rand takes its seed from the clock, so each start time gives a repeatable draw. The 60 moments
  // are spread out to reach all three branches.
  for (std::uint32_t start = 0; start < 60; ++start) {
    ScriptHarness h;
    h.desktop.SetNow(start * 7919);
    h.Play(script);
    const std::int32_t drawn = std::get<std::int32_t>(h.blocks.SwitchValue);
    ASSERT_GE(drawn, 1);
    ASSERT_LE(drawn, 3);
    // A draw of 1 expects "a", 2 expects "b", and 3, which has no case of its own, expects the
    // default's "c".
    const std::u32string expected(1, static_cast<char32_t>(U'a' + drawn - 1));
    EXPECT_EQ(h.desktop.TypedText(), expected) << "drawn " << drawn;
    seen.insert(h.desktop.TypedText());
  }
  EXPECT_EQ(seen.size(), 3u) << "every branch is drawn at some time";
}

// Each block's count and line sit above a bottom element of 0, so a balanced script must leave
// just that element in both lists. With "<r x>" no block is opened: "a" is typed once, then the
// close tag fails as unmatched and "b" is never reached.
TEST_F(BlockCommandsTest, RepeatBlocksRunTheirBodies) {
  struct Case {
    std::string name;
    std::string script;
    std::u32string typed;
  };
  const Case cases[] = {
      {"nested 2 x 3", ScriptText({"<r 2>", "<r 3>", "x", "</r>", "</r>"}), U"xxxxxx"},
      {"once", ScriptText({"<r 1>", "x", "</r>", "y"}), U"xy"},
      {"count rounds half to even", ScriptText({"<r 2.5>", "x", "</r>"}), U"xx"},
      {"lines around the body", ScriptText({"a", "<r 3>", "b", "c", "</r>", "d"}), U"abcbcbcd"},
      {"a count that is not a number opens nothing", ScriptText({"<r x>", "a", "</r>", "b"}), U"a"},
      {"upper case and blanks", ScriptText({"<R  2 >", "x", "</R>"}), U"xx"},
  };
  for (const Case& c : cases) {
    ScriptHarness h;
    h.Play(c.script);
    EXPECT_EQ(h.desktop.TypedText(), c.typed) << c.name;
    EXPECT_EQ(h.blocks.RepeatCounts, std::vector<std::int32_t>{0}) << c.name;
    EXPECT_EQ(h.blocks.RepeatLines, std::vector<std::int32_t>{0}) << c.name;
  }
}

TEST_F(BlockCommandsTest, ACountOfZeroRepeatsUntilStopped) {
  // Nothing in the script ends the loop, so a callback at virtual time 1000 stops playback;
  // without it the test would not return.
  h_.desktop.At(1000, [this] { h_.player.IsPlaying = false; });
  const std::u32string typed = Run(ScriptText({"<r 0>", "x", "</r>", "y"}));
  EXPECT_GT(typed.size(), 100u);
  EXPECT_EQ(typed.find(U'y'), std::u32string::npos);
  // Two elements are the bottom one and the block that was still repeating when playback stopped.
  EXPECT_EQ(h_.blocks.RepeatCounts.size(), 2u) << "a stopped block stays open";
}

TEST_F(BlockCommandsTest, ACloseWithoutABlockIsARunTimeError) {
  EXPECT_TRUE(h_.FailsAsLine("</r>"));
  EXPECT_EQ(h_.blocks.RepeatCounts, std::vector<std::int32_t>{0}) << "the bottom element stays";
  EXPECT_EQ(Run(ScriptText({"a", "</r>", "b"})), U"a");
}

// Accepted counts reach down to -2147483647. The next lower number, -2147483648, is an error
// although 32 bits can hold it.
TEST_F(BlockCommandsTest, CountsBeyondThirtyTwoBitsAreRunTimeErrors) {
  EXPECT_TRUE(h_.FailsAsLine("<r 3000000000>"));
  EXPECT_TRUE(h_.FailsAsLine("<r -2147483648>"));
  EXPECT_FALSE(h_.FailsAsLine("<r -2147483647>"));
}

// getloop puts the remaining loops into the switch value. The three runs select "a", "b" and "c"
// in turn, and since typed text adds up, the last result holds all three.
TEST_F(BlockCommandsTest, GetloopGivesTheRepetitionsLeft) {
  const std::string script =
      ScriptText({"getloop", "<Switch>", "<Case 3>", "a", "<Case 2>", "b", "<Case 1>", "c", "</Switch>"});
  std::u32string typed;
  for (std::int32_t remaining = 3; remaining >= 1; --remaining) {
    h_.player.RemainingLoops = remaining;
    typed = Run(script);
  }
  EXPECT_EQ(typed, U"abc");
}

// The value is r times k, rounded, then the remainder by k, plus 1. For r 0.5 and k 3 that is 1.5,
// 2, 2, 3. A product that rounds up to k wraps to 1: 0.84 times 3 is 2.52, which rounds to 3 and
// leaves 0. With k 3, the value 1 thus comes from both ends of the range, below 1/6 and above 5/6.
// A negative k gives a remainder of zero or less, so -2 becomes -1.
TEST(RandomCaseValueTest, RoundsHalvesToEvenAndKeepsTheSignOfTheDividend) {
  struct Case {
    double r;
    std::int32_t k;
    std::int32_t value;
  };
  const Case cases[] = {
      {0.0, 3, 1},    {0.1, 3, 1},  {0.5, 3, 3},  // 1.5 → 2
      {0.8333, 3, 3}, {0.84, 3, 1},               // 2.52 → 3 → 0
      {0.5, 5, 3},                                // 2.5 → 2
      {0.7, 5, 5},                                // 3.5 → 4
      {0.5, -3, -1},                              // -1.5 → -2, -2 mod -3 = -2
      {0.9, -3, 1},                               // -2.7 → -3 → 0
      {0.99, 1, 1},
  };
  for (const Case& c : cases) EXPECT_EQ(RandomCaseValue(c.r, c.k), c.value) << c.r << " " << c.k;
}

TEST(RandomCaseValueTest, BoundsAndTheGenerator) {
  ScriptHarness h;
  EXPECT_TRUE(h.FailsAsLine("rand 0"));
  EXPECT_TRUE(h.FailsAsLine("rand 1e10"));
  // A rand argument that is not a number must leave the earlier value in place, unlike 0 and 1e10,
  // which end the pass as errors.
  h.blocks.SwitchValue = std::string("kept");
  h.Play("rand x");
  EXPECT_EQ(h.blocks.SwitchValue, SwitchValueType(std::string("kept")));
  // Reseeded from the clock: the same moment draws the same number, and draws stay in [0, 1).
  EXPECT_EQ(ReseededUniform(1234), ReseededUniform(1234));
  // The two ends of the seed's range are included, as the clock can supply any 32-bit number.
  for (std::uint32_t seed : {0u, 1u, 4294967295u}) {
    const double r = ReseededUniform(seed);
    EXPECT_GE(r, 0.0);
    EXPECT_LT(r, 1.0);
  }
}

}  // namespace
}  // namespace tapwright
