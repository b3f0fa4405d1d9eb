/*
 * Checks a whole playback from the first read of the editor text to the final notification, with
 * its repetitions, pauses, aborts and failures. The bench puts the player state, the block state
 * and the script player over a fake desktop and a fake window that records each call it gets as
 * text. A run starts with Play, which resets line and count, or with Resume, which keeps what a
 * pause left, and changes during a run are planned on the virtual clock or hung on a recorded
 * window call. The tests then compare the recorded calls, the typed text and the state left for
 * the next start.
 */
#include "player/playback_run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "player/target_rights.h"
#include "support/fake_desktop.h"
#include "support/fake_playback_window.h"
#include "support/script_text.h"

namespace tapwright {
namespace {

using testing::FakeDesktop;
using testing::FakePlaybackWindow;
using testing::ScriptText;
using Calls = std::vector<std::string>;

// The record a normal end leaves in the fake window when the setting asks for a message box. A
// failure uses other words, so this text tells the two apart.
const std::string kEndMessage = "ShowEndMessage 再生が終了しました";

// The main window's side of a playback over a fake desktop, started the way the Play button starts one.
struct PlaybackBench {
  PlaybackBench() {
    // Two windows exist from the start: the program's own, and a foreign one noted as the last
    // foreign window, which a playback brings to the front before it types.
    player.MainWindow =
        desktop.windows.Add({.className = "ThunderRT6FormDC", .text = "Tapwright", .thread = 1});
    foreign = desktop.windows.Add({.className = "Notepad", .text = "メモ帳"});
    player.LastForeignWindow = foreign;
  }

  void Play(std::string script) {
    player.RemainingLoops = -1;
    player.CurrentLine = 0;
    Resume(std::move(script));
  }
  // As the Pause/Resume hotkey starts one: with the line and count a pause left.
  void Resume(std::string script) {
    // The window's calls are cleared here but the desktop's input is not. After several runs on
    // one bench, TypedText holds the text of them all unless the test clears it.
    window.editorText = std::move(script);
    window.calls.clear();
    run.PlayLoop();
  }
  // Clearing IsPlaying alone is a pause: line and count stay for a resume. The time is absolute on
  // the virtual clock, not counted from the start of the run.
  void PauseAt(std::uint32_t ms) {
    desktop.At(ms, [this] { player.IsPlaying = false; });
  }
  // What the Play/Abort hotkey does while a playback runs.
  void AbortAt(std::uint32_t ms) {
    // An abort differs from a pause by AbortRequested, and by a line and count that are reset at
    // once.
    desktop.At(ms, [this] {
      player.RemainingLoops = -1;
      player.CurrentLine = 0;
      player.IsPlaying = false;
      player.AbortRequested = true;
    });
  }
  // Runs action a given time after the window was told something.
  void After(std::string call, std::uint32_t ms, std::function<void()> action) {
    // There is one onCall slot, so a later assignment replaces this. The action is planned again
    // each time the same call is seen, also in a later run.
    window.onCall = [=, this](const std::string& seen) {
      if (seen == call) desktop.At(desktop.NowMilliseconds() + ms, action);
    };
  }

  Calls Titles() const { return window.CallsStartingWith("SetTitle"); }
  // Keeps the calls of the end notification. "Flash 2 0" is the flash of a repetition and is left
  // out on purpose.
  Calls Notifications() const {
    Calls found;
    for (const std::string& call : window.calls) {
      if (call == "Beep" || call.starts_with("ShowEndMessage") || call == "Flash 15 10")
        found.push_back(call);
    }
    return found;
  }
  bool AnyKeyDown() const {
    return std::ranges::any_of(desktop.keyDown, [](bool down) { return down; });
  }

  // The script player and the run are built from the members above them, so the order of
  // declaration has to stay.
  FakeDesktop desktop;
  PlayerState player;
  BlockState blocks;
  ScriptPlayer scriptPlayer{desktop.platform(), player, blocks};
  FakePlaybackWindow window;
  // nullopt: the settings file has no such key.
  std::optional<std::int32_t> endNotifier = 2;
  int endNotifierReads = 0;
  // The setting comes through a callback, so it can change during a playback, and the counter
  // shows when and how often it is read. A missing key reads as 0.
  PlaybackRun run{desktop.platform(), player, blocks, scriptPlayer, window, [this] {
                    ++endNotifierReads;
                    return endNotifier.value_or(0);
                  }};
  WindowHandle foreign = 0;
};

TEST(PlaybackRunTest, RunsTheCountOfTheFirstLineOrOfTheBox) {
  struct Case {
    std::string script;
    std::string box;
    Calls titles;
    std::u32string typed;
  };
  // A loop count on the first line wins over the box, as in the third case with 3 against 5. The
  // box's " 2.5 " counts as 2. Further down, "loop 3" is played as a key line and types l, which
  // gives "alal" in two rounds.
  const Case cases[] = {
      {"loop 3\r\na", "1", {"SetTitle 残り3回", "SetTitle 残り2回", "SetTitle 残り1回"}, U"aaa"},
      {"LOOP 3\r\na", "1", {"SetTitle 残り3回", "SetTitle 残り2回", "SetTitle 残り1回"}, U"aaa"},
      {"Loop 3 \r\na", "5", {"SetTitle 残り3回", "SetTitle 残り2回", "SetTitle 残り1回"}, U"aaa"},
      {"a\r\nb", "2", {"SetTitle 残り2回", "SetTitle 残り1回"}, U"abab"},
      // Further down a "loop" line counts nothing, the box does; it plays as a line of its own.
      {"a\r\n'\r\nloop 3", "2", {"SetTitle 残り2回", "SetTitle 残り1回"}, U"alal"},
      {"a", " 2.5 ", {"SetTitle 残り2回", "SetTitle 残り1回"}, U"aa"},
  };
  for (const Case& c : cases) {
    PlaybackBench b;
    b.window.repeatCountText = c.box;
    b.Play(c.script);
    // The last title is the program's own name, put back when the repetitions are over.
    Calls titles = c.titles;
    titles.push_back("SetTitle Tapwright");
    EXPECT_EQ(b.Titles(), titles) << c.script;
    EXPECT_EQ(b.desktop.TypedText(), c.typed) << c.script;
    EXPECT_EQ(b.player.RemainingLoops, 0) << c.script;
    EXPECT_EQ(b.Notifications(), Calls{kEndMessage}) << c.script;
  }
}

TEST(PlaybackRunTest, NoCountPlaysNothingYetEndsAsANormalEnd) {
  struct Case {
    std::string script;
    std::string box;
    std::int32_t remainingAfter;
  };
  // An unreadable loop line leaves the count at -1. A number from the box is kept as it is, even
  // -3, and text that is no number counts as 0.
  const Case cases[] = {
      {"loop 5", "1", -1},  // no line break after the count
      {"loop x\r\na", "1", -1}, {"a", "0", 0}, {"a", "-3", -3}, {"a", "abc", 0}, {"a", "", 0},
  };
  for (const Case& c : cases) {
    PlaybackBench b;
    b.window.repeatCountText = c.box;
    b.Play(c.script);
    // No title with a count appears, as no repetition starts, but the window is still restored and
    // the end notified.
    EXPECT_EQ(b.Titles(), Calls{"SetTitle Tapwright"}) << c.script << " / " << c.box;
    EXPECT_EQ(b.window.icon, WindowIcon::kIdle);
    EXPECT_EQ(b.Notifications(), Calls{kEndMessage}) << c.script << " / " << c.box;
    EXPECT_TRUE(b.desktop.sent.empty()) << c.script << " / " << c.box;
    EXPECT_EQ(b.player.RemainingLoops, c.remainingAfter) << c.script << " / " << c.box;
    EXPECT_FALSE(b.window.controlsLocked);
  }
}

TEST(PlaybackRunTest, APauseKeepsLineAndCountAndAResumeFinishesTheRepetitions) {
  PlaybackBench b;
  const std::string script = ScriptText({"loop 3", "a", "b", "c", "d", "e", "f", "5000", "g", "h"});
  b.After("SetTitle 残り2回", 1000, [&] { b.player.IsPlaying = false; });
  b.Play(script);
  EXPECT_EQ(b.desktop.TypedText(),
            U"abcdefgh"
            U"abcdef");
  EXPECT_EQ(b.player.CurrentLine, 7);
  // The repetition that was interrupted still counts as to be played, so two are left and not one.
  EXPECT_EQ(b.player.RemainingLoops, 2);
  EXPECT_EQ(b.Titles(), (Calls{"SetTitle 残り3回", "SetTitle 残り2回"}));
  EXPECT_EQ(b.window.title, "残り2回") << "the title shows the playback is paused";
  EXPECT_EQ(b.window.icon, WindowIcon::kPlaying);
  EXPECT_EQ(b.window.CallsStartingWith("SelectEditorLine"), Calls{"SelectEditorLine 7"});
  EXPECT_TRUE(b.Notifications().empty());
  // A pause is not an end, so the end setting is not even read.
  EXPECT_EQ(b.endNotifierReads, 0);
  EXPECT_FALSE(b.player.IsPlaying);
  EXPECT_FALSE(b.window.controlsLocked);

  // The resume shows the title with 2 left once more, and the old callback would pause it again.
  b.window.onCall = nullptr;
  b.Resume(script);
  // The text of both runs: one full round, the part before the pause, its missing "gh", then the
  // last full round.
  EXPECT_EQ(b.desktop.TypedText(),
            U"abcdefgh"
            U"abcdef"
            U"gh"
            U"abcdefgh");
  EXPECT_EQ(b.Titles(), (Calls{"SetTitle 残り2回", "SetTitle 残り1回", "SetTitle Tapwright"}));
  EXPECT_EQ(b.player.RemainingLoops, 0);
  EXPECT_EQ(b.player.CurrentLine, 0);
  EXPECT_TRUE(b.window.CallsStartingWith("SelectEditorLine").empty());
  EXPECT_EQ(b.Notifications(), Calls{kEndMessage});
}

TEST(PlaybackRunTest, APauseLinePausesEveryRepetitionAtTheLineAfterIt) {
  PlaybackBench b;
  b.window.repeatCountText = "2";
  const std::string script = ScriptText({"a", "<pause>", "b"});
  b.Play(script);
  EXPECT_EQ(b.desktop.TypedText(), U"a");
  EXPECT_EQ(b.window.CallsStartingWith("SelectEditorLine"), Calls{"SelectEditorLine 2"});
  // This run types the b of the first repetition and the a of the second, then stops at the pause
  // line again.
  b.Resume(script);
  EXPECT_EQ(b.desktop.TypedText(), U"aba");
  EXPECT_EQ(b.window.title, "残り1回");
  b.Resume(script);
  EXPECT_EQ(b.desktop.TypedText(), U"abab");
  EXPECT_EQ(b.window.title, "Tapwright");
  EXPECT_EQ(b.Notifications(), Calls{kEndMessage});
}

TEST(PlaybackRunTest, APauseThatComesWithTheLastLineLeavesNothingOfItsRepetitionToReplay) {
  PlaybackBench b;
  b.window.repeatCountText = "2";
  const std::string script = ScriptText({"a", "<pause>"});
  b.Play(script);
  EXPECT_EQ(b.desktop.TypedText(), U"a");
  EXPECT_EQ(b.player.RemainingLoops, 1);
  EXPECT_EQ(b.player.CurrentLine, 0);
  EXPECT_TRUE(b.Notifications().empty());
  b.Resume(script);
  // The second repetition, once; then nothing is left and the end is a normal one.
  EXPECT_EQ(b.desktop.TypedText(), U"aa");
  // In the last repetition the same pause line leaves nothing to resume, so the playback ends
  // normally instead of stopping as paused.
  EXPECT_EQ(b.player.RemainingLoops, 0);
  EXPECT_EQ(b.window.title, "Tapwright");
  EXPECT_EQ(b.Notifications(), Calls{kEndMessage});
}

TEST(PlaybackRunTest, AnAbortRestoresTheWindowWithoutNotifyingAndLeavesNothingToResume) {
  // The hotkey resets line and count itself; an abort request that does not must end the same way.
  struct Case {
    const char* name;
    bool requestResetsCount;
  };
  // The second request sets the two flags and leaves line and count alone, so the run itself has
  // to reset them.
  for (const Case c : {Case{"hotkey", true}, Case{"bare request", false}}) {
    PlaybackBench b;
    b.window.repeatCountText = "3";
    // 500 ms after the second title falls into the 1000 ms wait, with "ab" of that round typed and
    // c still to come.
    b.After("SetTitle 残り2回", 500, [&b, c] {
      if (c.requestResetsCount) {
        b.player.RemainingLoops = -1;
        b.player.CurrentLine = 0;
      }
      b.player.IsPlaying = false;
      b.player.AbortRequested = true;
    });
    b.Play(ScriptText({"a", "b", "1000", "c"}));
    EXPECT_EQ(b.desktop.TypedText(), U"abcab") << c.name;
    EXPECT_EQ(b.window.title, "Tapwright") << c.name;
    EXPECT_EQ(b.window.icon, WindowIcon::kIdle) << c.name;
    EXPECT_TRUE(b.Notifications().empty()) << c.name;
    EXPECT_EQ(b.endNotifierReads, 0) << c.name;
    EXPECT_TRUE(b.window.CallsStartingWith("SelectEditorLine").empty()) << c.name;
    EXPECT_EQ(b.player.RemainingLoops, -1) << c.name;
    EXPECT_EQ(b.player.CurrentLine, 0) << c.name;
    // The request must be used up here, or it could end the next playback as well.
    EXPECT_FALSE(b.player.AbortRequested) << c.name;
    EXPECT_FALSE(b.player.IsPlaying) << c.name;
    EXPECT_FALSE(b.window.controlsLocked) << c.name;
  }
}

TEST(PlaybackRunTest, TheEndNotificationIsTheOneTheSettingNames) {
  struct Case {
    std::optional<std::int32_t> setting;
    Calls notification;
  };
  // 1, 2 and 3 each name one notification. A missing key and any other number, like 7 or -1, give
  // none.
  const Case cases[] = {
      {std::nullopt, {}}, {0, {}}, {1, {"Beep"}}, {2, {kEndMessage}}, {3, {"Flash 15 10"}}, {7, {}}, {-1, {}},
  };
  for (const Case& c : cases) {
    PlaybackBench b;
    b.endNotifier = c.setting;
    b.Play("a");
    const auto end = std::ranges::find(b.window.calls, "SetTitle Tapwright");
    ASSERT_NE(end, b.window.calls.end());
    Calls tail(end, b.window.calls.end());
    // The notification must be the last thing to happen, after title, icon and controls are back.
    // -99 in the message stands for a missing setting.
    Calls expected{"SetTitle Tapwright", "SetIcon 1", "Unlock"};
    expected.insert(expected.end(), c.notification.begin(), c.notification.end());
    EXPECT_EQ(tail, expected) << c.setting.value_or(-99);
    EXPECT_EQ(b.endNotifierReads, 1);
  }
}

TEST(PlaybackRunTest, TheEndNotificationComesOnceThePlaybackHasEndedAndHoldsNothing) {
  // A message box waits for OK with its own message loop, where the next hotkey or scheduled run arrives.
  for (const std::string& script : {std::string("a"), ScriptText({"lock", "a", "fx"})}) {
    PlaybackBench b;
    std::vector<std::string> seen;
    b.window.onCall = [&](const std::string& call) {
      // The playback started below ends with a box of its own, and the check on seen keeps that
      // from starting a third.
      if (!call.starts_with("ShowEndMessage") || !seen.empty()) return;
      // With the playback over and nothing held, the text is just "ended". A lock or locked
      // controls would add a word and fail the comparison.
      seen.push_back(std::string(b.player.IsPlaying ? "playing" : "ended") +
                     (b.player.PlayLocked ? " locked" : "") + (b.window.controlsLocked ? " controls" : ""));
      b.window.editorText = "b";
      // The run that just ended normally left the count at 0. Without this reset the inner start
      // would not be a fresh one.
      b.player.RemainingLoops = -1;
      b.player.CurrentLine = 0;
      b.run.PlayLoop();
    };
    b.Play(script);
    EXPECT_EQ(seen, std::vector<std::string>{"ended"}) << script;
    EXPECT_EQ(b.desktop.TypedText(), U"ab") << "the next playback runs under the box: " << script;
    EXPECT_EQ(b.window.CallsStartingWith("ShowEndMessage").size(), 2u) << script;
    EXPECT_FALSE(b.player.IsPlaying);
    EXPECT_FALSE(b.window.controlsLocked);
  }
}

TEST(PlaybackRunTest, TheSettingIsReadWhenThePlaybackEnds) {
  PlaybackBench b;
  b.endNotifier = 0;
  // The setting changes from 0 to 1 during the 1000 ms wait. A beep shows that the value of the
  // end was used and not that of the start.
  b.desktop.At(500, [&] { b.endNotifier = 1; });
  b.Play(ScriptText({"a", "1000", "b"}));
  EXPECT_EQ(b.Notifications(), Calls{"Beep"});
}

TEST(PlaybackRunTest, KeepOnTopStopsTheRepetitionFlashOnly) {
  struct Case {
    bool keepOnTop;
    Calls flashes;
  };
  // Two repetitions give two short flashes when the window is not kept on top. The long one
  // belongs to the end notification and comes in both cases.
  const Case cases[] = {
      {false, {"Flash 2 0", "Flash 2 0", "Flash 15 10"}},
      {true, {"Flash 15 10"}},
  };
  for (const Case& c : cases) {
    PlaybackBench b;
    b.endNotifier = 3;
    b.window.keepOnTop = c.keepOnTop;
    b.window.repeatCountText = "2";
    b.Play("a");
    EXPECT_EQ(b.window.CallsStartingWith("Flash"), c.flashes) << c.keepOnTop;
  }
}

TEST(PlaybackRunTest, AFailingLineEndsEveryRepetitionAndSaysWhereAndWhy) {
  struct Case {
    std::string script;
    std::u32string typed;
    std::int32_t failedLine;
  };
  const Case cases[] = {
      {ScriptText({"loop 3", "a", "fx", "b"}), U"a", 2},
      {ScriptText({"a", "MousePos(a,1)", "b"}), U"a", 1},
      {ScriptText({"</r>", "a"}), U"", 0},
  };
  for (const Case& c : cases) {
    for (std::int32_t notifier : {1, 2, 3}) {
      PlaybackBench b;
      b.endNotifier = notifier;
      b.window.repeatCountText = "2";
      b.Play(c.script);
      EXPECT_EQ(b.desktop.TypedText(), c.typed) << c.script;
      ASSERT_TRUE(b.player.Failure) << c.script;
      EXPECT_EQ(b.player.Failure->line, c.failedLine) << c.script;
      const std::string where = std::to_string(c.failedLine + 1) + " 行目: ";
      const Calls titles = b.Titles();
      ASSERT_FALSE(titles.empty());
      EXPECT_TRUE(titles.back().starts_with("SetTitle Tapwright - " + where)) << titles.back();
      // One title with the count and one that names the failure. A second repetition would have
      // added another count.
      EXPECT_EQ(titles.size(), 2u) << "no second repetition: " << c.script;
      // Never the words of a normal end.
      EXPECT_TRUE(b.window.CallsStartingWith(kEndMessage).empty()) << c.script;
      // The other settings have no box. The long message repeats the place of the failure that the
      // title shows.
      if (notifier == 2) {
        const Calls messages = b.window.CallsStartingWith("ShowEndMessage");
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_TRUE(messages[0].starts_with("ShowEndMessage 再生を中止しました。\r\n" + where))
            << messages[0];
      }
      // The editor takes the line counted from 0, while the text shown to the user counts from 1.
      EXPECT_EQ(b.window.CallsStartingWith("SelectEditorLine"),
                Calls{"SelectEditorLine " + std::to_string(c.failedLine)});
      // A resume would fail at once: the next start begins afresh.
      EXPECT_EQ(b.player.CurrentLine, 0);
      EXPECT_EQ(b.player.RemainingLoops, -1);
      EXPECT_FALSE(b.window.controlsLocked);
    }
  }
}

TEST(PlaybackRunTest, TheNextPlaybackForgetsTheFailure) {
  PlaybackBench b;
  b.Play(ScriptText({"fx"}));
  ASSERT_TRUE(b.player.Failure);
  // The fresh start must clear the stored failure, or this normal end would be reported as a
  // failed one.
  b.Play(ScriptText({"a"}));
  EXPECT_FALSE(b.player.Failure);
  EXPECT_EQ(b.Notifications(), Calls{kEndMessage});
}

TEST(PlaybackRunTest, AnEmptyScriptChangesNothing) {
  PlaybackBench b;
  // Values a playback would change are set beforehand, so that finding them untouched shows the
  // run gave up right after reading the empty text.
  b.player.RemainingLoops = 4;
  b.player.CurrentLine = 2;
  b.player.PlayLocked = true;
  bool windowSystemCalled = false;
  b.desktop.windows.beforeCall = [&](std::string_view) { windowSystemCalled = true; };
  b.Resume("");
  EXPECT_EQ(b.window.calls, Calls{"EditorText"});
  EXPECT_FALSE(windowSystemCalled);
  EXPECT_EQ(b.desktop.pumpCount, 0);
  EXPECT_EQ(b.desktop.NowMilliseconds(), 0u);
  EXPECT_EQ(b.player.RemainingLoops, 4);
  EXPECT_EQ(b.player.CurrentLine, 2);
  EXPECT_TRUE(b.player.PlayLocked);
  EXPECT_EQ(b.endNotifierReads, 0);
}

TEST(PlaybackRunTest, StepsComeInOrderWithTheSettleTimeBeforeTheFirstLine) {
  PlaybackBench b;
  b.endNotifier = 0;
  // Window system calls and the pump are written into the window's own list, so one list shows the
  // order of both sides along with time and playing state.
  const auto stamp = [&](std::string_view what) {
    b.window.calls.push_back(std::string(what) + "@" + std::to_string(b.desktop.NowMilliseconds()) +
                             (b.player.IsPlaying ? " playing" : ""));
  };
  b.desktop.windows.beforeCall = stamp;
  b.desktop.At(0, [&] { stamp("pump"); });
  // This line looks for a window, so its FindTopLevel call marks the moment when the first line is
  // played.
  b.window.editorText = "w Editor,none";
  b.run.PlayLoop();
  // The text is read twice, first to see whether there is a script and then for the repetition
  // itself. The pump runs at 0 and the first line at 100 ms, so the settle time lies between, and
  // IsPlaying is not yet set at the pump.
  const Calls expected{
      "EditorText",
      "Lock",
      "SetForeground@0",
      "pump@0",
      "SetIcon 5",
      "RepeatCountText",
      "SetTitle 残り1回",
      "KeepOnTopChecked",
      "Flash 2 0",
      "EditorText",
      "FindTopLevel@100 playing",
      "SetTitle Tapwright",
      "SetIcon 1",
      "Unlock",
  };
  EXPECT_EQ(b.window.calls, expected);
  EXPECT_EQ(b.desktop.windows.foreground, b.foreign);
}

TEST(PlaybackRunTest, EachRepetitionPlaysTheEditorTextAsItStandsThen) {
  PlaybackBench b;
  b.window.repeatCountText = "2";
  // The title of a repetition comes before its text is read, so a change made at the title is
  // played in that same repetition.
  b.window.onCall = [&](const std::string& call) {
    if (call == "SetTitle 残り1回") b.window.editorText = "b";
  };
  b.Play("a");
  EXPECT_EQ(b.desktop.TypedText(), U"ab");
}

TEST(PlaybackRunTest, TabsPlayAsSpaces) {
  PlaybackBench b;
  b.Play("\ta\t");
  EXPECT_EQ(b.desktop.TypedText(), U"a") << "a trimmed key line, not a tab typed";
}

TEST(PlaybackRunTest, TheLockAndHeldKeysNeverOutliveAPlayback) {
  struct Case {
    const char* name;
    std::string script;
    bool abort;
  };
  // The abort at 500 ms falls into the 1000 ms wait, when the lock is set and Shift is down. The
  // other two scripts reach their end with both still held.
  const Case cases[] = {
      {"normal end", ScriptText({"lock", "Shift Down", "a"}), false},
      {"failed line", ScriptText({"lock", "Shift Down", "MousePos(a,1)"}), false},
      {"abort", ScriptText({"lock", "Shift Down", "1000", "a"}), true},
  };
  for (const Case& c : cases) {
    PlaybackBench b;
    if (c.abort) b.AbortAt(500);
    // Starts as true, so the test also fails if the program's title is never put back.
    bool keyHeldAtTheEnd = true;
    b.window.onCall = [&](const std::string& call) {
      // A failed line's title names the line after the program's name.
      if (call.starts_with("SetTitle Tapwright")) keyHeldAtTheEnd = b.AnyKeyDown();
    };
    b.Play(c.script);
    EXPECT_FALSE(b.player.PlayLocked) << c.name;
    EXPECT_FALSE(b.AnyKeyDown()) << c.name;
    EXPECT_FALSE(keyHeldAtTheEnd) << c.name << ": released before the window is restored";
    // The request for a finer system timer has to be given back on each of the three ways out.
    EXPECT_EQ(b.desktop.highResolutionDepth, 0) << c.name;
  }
}

TEST(PlaybackRunTest, APausedPlaybackReleasesTheLockAndItsKeysToo) {
  PlaybackBench b;
  b.PauseAt(500);
  b.Play(ScriptText({"lock", "Shift Down", "1000", "a"}));
  EXPECT_EQ(b.player.CurrentLine, 2);
  EXPECT_FALSE(b.player.PlayLocked);
  EXPECT_FALSE(b.AnyKeyDown());
}

TEST(PlaybackRunTest, AResumePressesAgainWhatTheScriptHeldAtThePause) {
  PlaybackBench b;
  b.PauseAt(500);
  b.Play(ScriptText({"Shift Down", "a", "1000", "b", "Shift Up"}));
  EXPECT_FALSE(b.AnyKeyDown()) << "the user has the keyboard during the pause";
  b.Resume(ScriptText({"Shift Down", "a", "1000", "b", "Shift Up"}));
  // A capital B shows that Shift was down again, although the line that pressed it lies before the
  // point of the resume.
  EXPECT_EQ(b.desktop.TypedText(), U"AB");
  EXPECT_FALSE(b.AnyKeyDown());

  // A drag across a pause stays a drag: the button goes down again where the cursor is, then up at the end.
  PlaybackBench drag;
  drag.PauseAt(500);
  const std::string script = ScriptText({"LMouse Down (10,10)", "1000", "LMouse Up (50,50)"});
  drag.Play(script);
  // Drops the press at (10,10) and the release made by the pause, so two events are left to check.
  drag.desktop.mouseEvents.clear();
  // The cursor moves during the pause, as a user would move it. The button must go down here and
  // not at the script's old point.
  drag.desktop.cursor = {30, 30};
  drag.Resume(script);
  ASSERT_EQ(drag.desktop.mouseEvents.size(), 2u);
  EXPECT_EQ(drag.desktop.mouseEvents[0].at, (ScreenPoint{30, 30}));
  EXPECT_NE(drag.desktop.mouseEvents[0].flags & kMouseEventLeftDown, 0u);
  EXPECT_EQ(drag.desktop.mouseEvents[1].at, (ScreenPoint{50, 50}));
  EXPECT_NE(drag.desktop.mouseEvents[1].flags & kMouseEventLeftUp, 0u);
}

TEST(PlaybackRunTest, WhatAnAbortedOrFreshPlaybackHeldIsNeverPressedAgain) {
  PlaybackBench b;
  b.PauseAt(500);
  b.Play(ScriptText({"Shift Down", "1000", "a"}));
  // A fresh start after the pause: nothing of the paused playback comes back.
  b.desktop.sent.clear();
  b.Play(ScriptText({"a"}));
  EXPECT_EQ(b.desktop.TypedText(), U"a");
}

TEST(PlaybackRunTest, AStartRequestDuringTheSettleTimeDoesNotNestASecondPlayback) {
  PlaybackBench b;
  // At time 0 the first run is still settling and pumps messages, so this second PlayLoop is
  // called from within it. It must return without locking the window or typing.
  b.desktop.At(0, [&] { b.run.PlayLoop(); });
  b.Play("a");
  EXPECT_EQ(b.desktop.TypedText(), U"a");
  EXPECT_EQ(b.window.CallsStartingWith("Lock"), Calls{"Lock"});
}

TEST(PlaybackRunTest, AFreshPlaybackLeavesTheBlocksOfAnAbortedOneBehind) {
  PlaybackBench b;
  // With 100 ms of settling and 100 ms a round, the a falls at about 100, 200 and 300, so three
  // are typed before the abort at 350.
  b.AbortAt(350);
  b.Play(ScriptText({"<r 0>", "a", "100", "</r>"}));
  ASSERT_EQ(b.player.CurrentLine, 0);
  // Inherited, the endless block would take the stray "</r>" back to its own first line.
  b.AbortAt(100000);
  b.Play(ScriptText({"c", "</r>", "d"}));
  EXPECT_EQ(b.desktop.TypedText(), U"aaac");
  EXPECT_EQ(b.window.CallsStartingWith("SelectEditorLine"), Calls{"SelectEditorLine 1"});
}

TEST(PlaybackRunTest, AResumeGoesOnCountingTheBlockItWasPausedIn) {
  PlaybackBench b;
  const std::string script = ScriptText({"<r 3>", "a", "1000", "</r>"});
  // The second round's wait runs from about 1100 ms, so the pause at 1500 finds two a typed and
  // one round left.
  b.PauseAt(1500);
  b.Play(script);
  ASSERT_EQ(b.player.CurrentLine, 2);
  EXPECT_EQ(b.desktop.TypedText(), U"aa");
  b.Resume(script);
  // The resume finishes the second round and plays the third. Had the block been forgotten, "</r>"
  // would have failed as one without a start.
  EXPECT_EQ(b.desktop.TypedText(), U"aaa");
  EXPECT_TRUE(b.window.CallsStartingWith("SelectEditorLine").empty()) << "no stray </r> failed";
  EXPECT_EQ(b.Notifications(), Calls{kEndMessage});
}

TEST(PlaybackRunTest, TheCountTitlesCarryASpeedOtherThanTheNormalOne) {
  // The speed is shown as a factor of 100, so 200 gives ×2 and 25 gives ×0.25. At 100, and in the
  // title put back at the end, there is none.
  const std::pair<std::int32_t, Calls> cases[] = {
      {100, {"SetTitle 残り2回", "SetTitle 残り1回", "SetTitle Tapwright"}},
      {200, {"SetTitle 残り2回 ×2", "SetTitle 残り1回 ×2", "SetTitle Tapwright"}},
      {25, {"SetTitle 残り2回 ×0.25", "SetTitle 残り1回 ×0.25", "SetTitle Tapwright"}},
  };
  for (const auto& [speed, titles] : cases) {
    PlaybackBench b;
    b.player.SpeedPercent = speed;
    b.Play("loop 2\r\nKEY a\r\n1000");
    EXPECT_EQ(b.Titles(), titles) << speed;
    EXPECT_EQ(b.desktop.TypedText(), U"aa") << speed;
  }
}

TEST(PlaybackRunTest, SaysWhyACountThatRunsNothingPlaysNothing) {
  struct Case {
    std::string script;
    std::string box;
    std::string notice;
  };
  const Case cases[] = {
      {"KEY a", "0", "ﾙｰﾌﾟが 0 なので再生しません"},
      {"loop 0\r\nKEY a", "1", "1 行目の loop が 0 なので再生しません"},
      {"LOOP -2\r\nKEY a", "1", "1 行目の loop が -2 なので再生しません"},
      {"loop x\r\nKEY a", "1", "1 行目の loop の回数が読めないので再生しません"},
      {"loop 5", "1", "1 行目の loop の回数が読めないので再生しません"},
  };
  for (const Case& c : cases) {
    PlaybackBench b;
    b.window.repeatCountText = c.box;
    b.Play(c.script);
    // The notices list keeps what was shown, while notice holds what is on display now. The
    // playback below must empty the latter.
    EXPECT_EQ(b.window.notices, Calls{c.notice}) << c.script;
    EXPECT_EQ(b.window.notice, c.notice) << c.script;
    EXPECT_EQ(b.desktop.TypedText(), U"") << c.script;
    // Still a normal end, with its notification.
    EXPECT_EQ(b.Notifications(), Calls{kEndMessage}) << c.script;
    // The next playback that runs says nothing of it any more.
    b.window.repeatCountText = "1";
    b.Play("KEY b");
    EXPECT_EQ(b.window.notice, "") << c.script;
    EXPECT_EQ(b.desktop.TypedText(), U"b") << c.script;
  }
}

TEST(PlaybackRunTest, ATargetWithMoreRightsIsNamedOnceAndThePlaybackGoesOn) {
  PlaybackBench b;
  b.desktop.windows.At(b.foreign).process = 50;
  // Gives the process of the foreign window a higher integrity level than the player's, which
  // makes it a target with more rights.
  b.desktop.processes.integrityLevels[50] = 0x3000;
  b.Play("loop 2\r\nKEY a\r\nKEY b");
  // Four keys go to the window over two repetitions, but the notice appears once for the whole
  // playback, and the keys are still sent.
  EXPECT_EQ(b.window.notices, Calls{OutOfReachMessage("メモ帳")});
  EXPECT_EQ(b.desktop.TypedText(), U"abab");
  b.Play("KEY c");
  // A new playback names the target again, so whether it was named is remembered for one run and
  // not for longer.
  EXPECT_EQ(b.window.notices, (Calls{OutOfReachMessage("メモ帳"), OutOfReachMessage("メモ帳")}));
}

// Keys and mouse input over three repetitions must give no notice when the target has no more
// rights than the player.
TEST(PlaybackRunTest, AnEqualTargetIsNeverNamed) {
  PlaybackBench b;
  b.Play("loop 3\r\nKEY a\r\nLMouse Down (5,5)\r\nLMouse Up (5,5)");
  EXPECT_TRUE(b.window.notices.empty());
}

}  // namespace
}  // namespace tapwright
