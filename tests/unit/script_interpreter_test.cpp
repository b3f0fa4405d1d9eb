/*
 * Plays short scripts against a fake desktop with a virtual clock and checks the keys typed, the
 * time passed, the line the pass ends on and the state left behind. The desktop, player state and
 * block state are shared by the passes of one test, so a second Play sees what the first one left.
 * Stop requests are scheduled with At before Play and arrive while the script runs.
 */
#include "player/script_interpreter.h"

#include <gtest/gtest.h>

#include "platform/virtual_keys.h"
#include "player/script_player.h"
#include "support/fake_desktop.h"

namespace tapwright {
namespace {

class InterpreterTest : public ::testing::Test {
 protected:
  // Plays text from `from` with playback on, as a caller of the interpreter does.
  void Play(std::string_view text, std::int32_t from = 0) {
    player_.IsPlaying = true;
    player_.CurrentLine = from;
    player_.Failure.reset();
    scriptPlayer_.Interpreter().PlayScriptText(text);
  }
  // Unsigned subtraction stays right when the clock passes 0 during the run.
  std::uint32_t Elapsed(std::string_view text) {
    const std::uint32_t start = desktop_.NowMilliseconds();
    Play(text);
    return desktop_.NowMilliseconds() - start;
  }

  testing::FakeDesktop desktop_;
  PlayerState player_;
  BlockState blocks_;
  // Declared last because it is built from the three members above.
  ScriptPlayer scriptPlayer_{desktop_.platform(), player_, blocks_};
};

TEST_F(InterpreterTest, EveryLineCostsOnePumpAndOneMillisecond) {
  // Blank lines, comments, key names that press nothing, a lone CR and LF inside a line: four lines.
  EXPECT_EQ(Elapsed("\r\n' note\r\nあ\r\na\rb\nc"), 4u);
  EXPECT_EQ(desktop_.pumpCount, 4);
  EXPECT_EQ(player_.CurrentLine, 0) << "running past the last line rewinds";
}

TEST_F(InterpreterTest, TextEndingInCrLfRunsOneMoreEmptyLine) {
  EXPECT_EQ(Elapsed("a\r\nb\r\n"), 3u);
  EXPECT_EQ(desktop_.TypedText(), U"ab");
}

// 100.5 rounds to the even 100, so more than 87 ms must pass: 88, plus 1 for the line, is 89.
TEST_F(InterpreterTest, WaitsOnTheVirtualClock) {
  // n - 13: a wait of 500 is over once more than 487 ms have passed; the line itself adds 1 ms.
  // 13 is over after 1 ms: the first reading is not more than 0.
  const std::pair<std::string_view, std::uint32_t> cases[] = {
      {"500", 489}, {"10", 1}, {"12", 1}, {"13", 2}, {"-100", 1}, {"100.5", 89}, {"1e3", 989}};
  for (const auto& [line, expected] : cases) EXPECT_EQ(Elapsed(line), expected) << line;
}

TEST_F(InterpreterTest, WaitMeasuresAcrossTheClockWrapping) {
  desktop_.SetNow(0xFFFFFF00u);
  EXPECT_EQ(Elapsed("1000"), 989u);
}

TEST_F(InterpreterTest, StopRequestDuringALongWaitEndsThePassAtOnce) {
  desktop_.At(250, [&] { player_.IsPlaying = false; });
  const std::uint32_t elapsed = Elapsed("KEY a\r\n10000\r\nKEY b");
  EXPECT_GE(elapsed, 250u);
  // The full wait would take 9988 ms; a few are allowed for the stop to be noticed.
  EXPECT_LE(elapsed, 253u);
  EXPECT_EQ(player_.CurrentLine, 1) << "the stop leaves the wait line to run again";
  EXPECT_EQ(desktop_.TypedText(), U"a");
}

// Unlike a stop inside a wait, this one comes when the first line is done, so playback would
// resume at the second.
TEST_F(InterpreterTest, StopRequestBetweenLinesLeavesTheNextLine) {
  desktop_.At(0, [&] { player_.IsPlaying = false; });  // arrives in the pump after the first line
  Play("KEY a\r\nKEY b\r\nKEY c");
  EXPECT_EQ(player_.CurrentLine, 1);
  EXPECT_EQ(desktop_.TypedText(), U"a");
}

TEST_F(InterpreterTest, StartsAtCurrentLine) {
  Play("KEY a\r\nKEY b\r\nKEY c", 1);
  EXPECT_EQ(desktop_.TypedText(), U"bc");
  EXPECT_EQ(player_.CurrentLine, 0);
}

TEST_F(InterpreterTest, NothingRunsWhenPlaybackIsNotOn) {
  // Calls the interpreter directly, because Play would switch playback on.
  player_.IsPlaying = false;
  player_.CurrentLine = 0;
  scriptPlayer_.Interpreter().PlayScriptText("KEY a");
  EXPECT_TRUE(desktop_.sent.empty());
}

TEST_F(InterpreterTest, RunTimeErrorsEndThePassOnTheFailedLine) {
  for (std::string_view bad : {"fx", "numpadx", "2147483648", "f99999"}) {
    // Keys sent in the previous round would otherwise show up in TypedText.
    desktop_.sent.clear();
    Play("KEY a\r\n" + std::string(bad) + "\r\nKEY b");
    EXPECT_EQ(player_.CurrentLine, 1) << bad;
    EXPECT_EQ(desktop_.TypedText(), U"a") << bad;
    ASSERT_TRUE(player_.Failure) << bad;
    EXPECT_EQ(player_.Failure->line, 1) << bad;
    EXPECT_FALSE(player_.Failure->reason.empty()) << bad;
  }
}

TEST_F(InterpreterTest, KeywordsIgnoreLetterCaseAndTextsKeepIt) {
  Play("KEY Hello\r\nkey World\r\n  KEY  x y  ");
  EXPECT_EQ(desktop_.TypedText(), U"HelloWorldx y");
}

// The last line, A, is a key name and is lower-cased, so without Shift it types a small a.
TEST_F(InterpreterTest, ModifierLinesHoldAcrossLines) {
  Play("Shift Down\r\na\r\nShift Up\r\na\r\nA");
  EXPECT_EQ(desktop_.TypedText(), U"Aaa");
}

// 100 ms to settle and 1 for the line itself.
TEST_F(InterpreterTest, WindowLineSettlesForAHundredMilliseconds) { EXPECT_EQ(Elapsed("W notepad"), 101u); }

TEST_F(InterpreterTest, LockLinesSetAndClearTheLock) {
  Play("lock");
  EXPECT_TRUE(player_.PlayLocked);
  Play("UNLOCK");
  EXPECT_FALSE(player_.PlayLocked);
}

TEST_F(InterpreterTest, GetLoopGivesTheRemainingRepetitions) {
  player_.RemainingLoops = 3;
  Play("getloop");
  EXPECT_EQ(blocks_.SwitchValue, SwitchValueType{std::int32_t{3}});
}

// The stop arrives during the wait, so Shift Up never runs and Shift is still down after Play.
// Only the end of the scope lets both keys go and gives back the high timer resolution.
TEST_F(InterpreterTest, PlaybackScopeReleasesWhatAStoppedScriptHeld) {
  desktop_.At(5, [&] { player_.IsPlaying = false; });
  {
    PlaybackScope scope(desktop_, scriptPlayer_.Input());
    EXPECT_EQ(desktop_.highResolutionDepth, 1);
    Play("Shift Down\r\nCtrl Down\r\n1000\r\nShift Up");
    EXPECT_TRUE(desktop_.keyDown[vk::kShift]);
  }
  EXPECT_FALSE(desktop_.keyDown[vk::kShift]);
  EXPECT_FALSE(desktop_.keyDown[vk::kControl]);
  EXPECT_EQ(desktop_.highResolutionDepth, 0);
}

// The error ends the pass without leaving Play as an exception; the release again comes from the
// scope's end.
TEST_F(InterpreterTest, PlaybackScopeReleasesAfterARunTimeError) {
  {
    PlaybackScope scope(desktop_, scriptPlayer_.Input());
    Play("Alt Down\r\nfx");
  }
  EXPECT_FALSE(desktop_.keyDown[vk::kAlt]);
}

}  // namespace
}  // namespace tapwright
