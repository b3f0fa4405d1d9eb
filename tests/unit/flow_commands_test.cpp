/*
 * Plays short scripts with clipboard and pause lines and checks what they leave behind: clipboard
 * text, keys sent, the switch value and the line where playback stands. Most tests go through
 * ScriptHarness, which bundles desktop, player state and blocks; the last two build these
 * themselves to pass in a pause handler or leftover block state. Line numbers count from 0, and
 * typed text adds up over playbacks on the same desktop.
 */
#include "player/flow_commands.h"

#include <gtest/gtest.h>

#include "support/script_harness.h"
#include "support/script_text.h"

namespace tapwright {
namespace {

using testing::ScriptHarness;
using testing::ScriptText;

// Key code and release flag of each event sent.
using Strokes = std::vector<std::pair<std::uint16_t, bool>>;
// Reduces each record to what the tests compare, so scan codes and other flags don't matter.
Strokes StrokesOf(const std::vector<InputRecord>& sent) {
  Strokes strokes;
  for (const InputRecord& r : sent) strokes.emplace_back(r.vk, (r.flags & kKeyEventKeyUp) != 0);
  return strokes;
}
// V goes down and up inside the Ctrl press; letting go of Ctrl first would not make the same
// chord.
const Strokes kCtrlV{{17, false}, {86, false}, {86, true}, {17, true}};

TEST(ClipboardLinesTest, CopyAndPastePutTheTextAsWrittenOnTheClipboard) {
  struct Case {
    std::string line;
    std::string clipboard;
    bool pastes;
  };
  // The command needs no blank after it, so "copying" copies "ing". A bare "copy" empties the
  // clipboard, which shows because each row starts with "before" on it.
  const Case cases[] = {
      {"copy Hello World", "Hello World", false},
      {"COPY   日本語 テキスト  ", "日本語 テキスト", false},  // leading blanks go; the line is trimmed
      {"copying", "ing", false},
      {"copy", "", false},
      {"@Hello", "Hello", true},
      {"@  こんにちは、世界", "こんにちは、世界", true},
  };
  for (const Case& c : cases) {
    ScriptHarness h;
    h.desktop.clipboard.text = "before";
    h.Play(c.line);
    EXPECT_EQ(h.desktop.clipboard.text, c.clipboard) << c.line;
    EXPECT_EQ(StrokesOf(h.desktop.sent), c.pastes ? kCtrlV : Strokes{}) << c.line;
  }
}

TEST(ClipboardLinesTest, PasteWaitsForTheClipboardBeforeCtrlV) {
  ScriptHarness h;
  const std::uint32_t elapsed = h.Elapsed("@x");
  // The wait must last at least 100 ms; the upper bound leaves 2 ms for the rest of the line.
  EXPECT_GE(elapsed, 100u);
  EXPECT_LE(elapsed, 102u);
}

TEST(ClipboardLinesTest, ABusyClipboardGivesNothingButPasteStillPresses) {
  ScriptHarness h;
  h.desktop.clipboard.text = "held";
  h.desktop.clipboard.busy = true;
  // Starts as a number so that an empty string afterwards proves getclip overwrote it, even though
  // the clipboard could not be read.
  h.blocks.SwitchValue = std::int32_t{5};
  h.Play(ScriptText({"copy new", "getclip"}));
  EXPECT_EQ(h.desktop.clipboard.text, "held");
  EXPECT_EQ(h.blocks.SwitchValue, SwitchValueType(std::string()));
  h.Play("@new");
  EXPECT_EQ(StrokesOf(h.desktop.sent), kCtrlV);
}

TEST(ClipboardLinesTest, GetclipBranchesOnTheClipboardText) {
  ScriptHarness h;
  h.desktop.clipboard.text = "OK";
  // Cases compare with letter case, so "ok" does not match "OK" and the second branch types b.
  h.Play(ScriptText({"getclip", "<Switch>", "<Case ok>", "a", "<Case OK>", "b", "</Switch>"}));
  EXPECT_EQ(h.desktop.TypedText(), U"b");
  EXPECT_EQ(h.blocks.SwitchValue, SwitchValueType(std::string("OK")));
}

TEST(PauseLineTest, PausesAtTheLineAfterItAndResumesThere) {
  ScriptHarness h;
  const std::string script = ScriptText({"a", "<pause>", "b"});
  h.Play(script);
  EXPECT_FALSE(h.player.IsPlaying);
  EXPECT_EQ(h.player.CurrentLine, 2);
  EXPECT_EQ(h.desktop.TypedText(), U"a");
  // The pause cleared this flag, so it is set again before the same script is played on.
  h.player.IsPlaying = true;
  h.scriptPlayer.Interpreter().PlayScriptText(script);
  EXPECT_EQ(h.desktop.TypedText(), U"ab");
}

TEST(PauseLineTest, TheLockKeepsThePauseFromActing) {
  ScriptHarness h;
  h.Play(ScriptText({"lock", "<pause>", "a", "unlock", "<pause>", "b"}));
  EXPECT_EQ(h.desktop.TypedText(), U"a");
  EXPECT_FALSE(h.player.PlayLocked);
  EXPECT_EQ(h.player.CurrentLine, 5);
}

TEST(PauseLineTest, APauseRequestGivenToThePlayerTakesTheLine) {
  // Counts requests and leaves playback running, so "a" is typed and the second pause line is
  // reached. With a handler given, the line hands the decision over instead of stopping by itself.
  struct CountingPause final : PauseRequest {
    void RequestPause() override { ++requests; }
    int requests = 0;
  } pause;
  testing::FakeDesktop desktop;
  PlayerState player;
  BlockState blocks;
  ScriptPlayer scriptPlayer(desktop.platform(), player, blocks, &pause);
  player.IsPlaying = true;
  scriptPlayer.Interpreter().PlayScriptText(ScriptText({"<pause>", "a", "<PAUSE>"}));
  EXPECT_EQ(pause.requests, 2);
  EXPECT_EQ(desktop.TypedText(), U"a");
}

TEST(PlayOnceTest, APlaybackStartsWithFreshBlocks) {
  // A playback stopped inside blocks leaves them open; the next one must not inherit a skipped branch.
  testing::FakeDesktop desktop;
  PlayerState player;
  BlockState blocks;
  // Imitates a playback stopped inside a finished case and an open repeat. If PlayOnce kept this,
  // "a" would be skipped as part of the dead branch, and the closing line would find a repeat to
  // return to.
  blocks.SwitchDepth = 1;
  blocks.SwitchState = SwitchPhase::kCaseOver;
  blocks.RepeatCounts = {0, 5};
  blocks.RepeatLines = {0, 9};
  ScriptPlayer(desktop.platform(), player, blocks).PlayOnce(ScriptText({"a", "</r>"}));
  EXPECT_EQ(desktop.TypedText(), U"a");
  EXPECT_EQ(player.CurrentLine, 1) << "the stray </r> fails: no open block was inherited";
  EXPECT_EQ(blocks.SwitchDepth, 0);
}

}  // namespace
}  // namespace tapwright
