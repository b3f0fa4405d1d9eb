#include "player/playback_run.h"

#include <string>
#include <utility>

#include "player/playback_count.h"
#include "player/playback_speed.h"
#include "text/utf8_text.h"

namespace tapwright {
namespace {

constexpr std::uint32_t kSettleMs = 100;
constexpr std::uint32_t kEndFlashCount = 10;

enum EndNotifier : std::int32_t { kNone = 0, kBeep = 1, kMessage = 2, kFlash = 3 };

std::string RemainingTitle(std::int32_t remaining, std::int32_t speedPercent) {
  return "残り" + std::to_string(remaining) + "回" + SpeedMark(speedPercent);
}

}  // namespace

PlaybackRun::PlaybackRun(Platform& platform, PlayerState& player, BlockState& blocks, ScriptPlayer& script,
                         PlaybackWindow& window, std::function<std::int32_t()> readEndNotifier)
    : platform_(platform),
      player_(player),
      blocks_(blocks),
      script_(script),
      window_(window),
      readEndNotifier_(std::move(readEndNotifier)) {
  script_.Rights().onOutOfReach = [this](std::string_view message) { window_.ShowPlaybackNotice(message); };
}

void PlaybackRun::PlayLoop() {
  // The events pumped before IsPlaying is set can deliver a start request; it must not nest a second run.
  if (running_) return;
  const std::string script = window_.EditorText();
  if (script.empty()) return;
  // The playback has ended when the user is told: a message box that waits for OK holds nothing, and
  // hotkeys and schedules may start the next playback under it.
  if (const std::optional<std::string> message = Run(script)) NotifyEnd(*message);
}

std::optional<std::string> PlaybackRun::Run(const std::string& script) {
  running_ = true;
  struct RunningMark {
    bool& running;
    ~RunningMark() { running = false; }
  } mark{running_};
  // A resume goes on inside the blocks it was paused in; anything else starts outside every block.
  if (player_.CurrentLine <= 0) blocks_ = BlockState{};
  player_.Failure.reset();
  bool allPlayed = false;
  {
    // Ends before the end notification, so its message box is not answered with a key the script held.
    PlaybackScope scope(platform_.clock, script_.Input());
    window_.SetControlsLocked(true);
    platform_.windows.SetForeground(player_.LastForeignWindow);
    platform_.events.ProcessPendingEvents();
    platform_.clock.SleepMilliseconds(kSettleMs);
    player_.IsPlaying = true;
    window_.SetIcon(WindowIcon::kPlaying);
    const bool resume = player_.RemainingLoops >= 1;
    window_.ShowPlaybackNotice("");
    script_.Rights().StartPlayback();
    if (!resume) {
      DetermineCount(script);
      if (player_.RemainingLoops < 1) window_.ShowPlaybackNotice(NothingToPlayNotice(script));
    }
    if (resume && heldAtPause_) script_.Input().PressAgain(*heldAtPause_);
    heldAtPause_.reset();
    allPlayed = RunRepetitions();
    if (!allPlayed && !player_.AbortRequested && !player_.Failure) heldAtPause_ = script_.Input().Held();
  }
  const bool normalEnd = allPlayed && !player_.AbortRequested;
  std::optional<std::string> endMessage;
  if (player_.Failure) {
    // The title says where and why until the next playback; the line is selected for the user to mend.
    window_.SetTitle("Tapwright - " + FailureText(*player_.Failure));
    window_.SetIcon(WindowIcon::kIdle);
    endMessage = "再生を中止しました。\r\n" + FailureText(*player_.Failure);
    window_.SelectEditorLine(player_.CurrentLine);
    // Nothing of a failed playback is left for a resume: it would fail again at once.
    player_.CurrentLine = 0;
    player_.RemainingLoops = -1;
  } else {
    if (normalEnd || player_.AbortRequested) {
      window_.SetTitle("Tapwright");
      window_.SetIcon(WindowIcon::kIdle);
      if (normalEnd) endMessage = "再生が終了しました";
    }
    if (player_.AbortRequested) {
      // Whoever asked for the abort, nothing of this playback is left for a resume.
      player_.CurrentLine = 0;
      player_.RemainingLoops = -1;
    }
    if (player_.CurrentLine > 0) window_.SelectEditorLine(player_.CurrentLine);
  }
  player_.IsPlaying = false;
  player_.AbortRequested = false;
  player_.PlayLocked = false;
  window_.SetControlsLocked(false);
  return endMessage;
}

void PlaybackRun::DetermineCount(std::string_view script) {
  if (StartsWithLoopLine(script)) {
    if (const std::optional<std::int32_t> count = LoopLineCount(script)) player_.RemainingLoops = *count;
    return;
  }
  player_.RemainingLoops = RepeatBoxCount(window_.RepeatCountText());
}

std::string PlaybackRun::NothingToPlayNotice(std::string_view script) const {
  const std::string count = std::to_string(player_.RemainingLoops);
  if (!StartsWithLoopLine(script)) return "ﾙｰﾌﾟが " + count + " なので再生しません";
  if (!LoopLineCount(script)) return "1 行目の loop の回数が読めないので再生しません";
  return "1 行目の loop が " + count + " なので再生しません";
}

bool PlaybackRun::RunRepetitions() {
  while (player_.RemainingLoops >= 1) {
    window_.SetTitle(RemainingTitle(player_.RemainingLoops, player_.SpeedPercent));
    if (!window_.KeepOnTopChecked()) window_.Flash(FlashKind::kTaskbarButton, 0);
    std::string text = window_.EditorText();
    ReplaceTabsWithSpaces(text);
    const bool ranToTheEnd = script_.Interpreter().PlayScriptText(text);
    // A line that fails ends every repetition: the next one would fail at the same line.
    if (player_.Failure) return false;
    // A pause or an abort inside a repetition: it is not counted, so a resume finishes it. One that came
    // with the last line leaves nothing of it to finish, so it counts.
    if (!player_.IsPlaying && !ranToTheEnd) return false;
    --player_.RemainingLoops;
    if (!player_.IsPlaying) return player_.RemainingLoops < 1;
  }
  return true;
}

void PlaybackRun::NotifyEnd(std::string_view message) {
  switch (readEndNotifier_()) {
    case kBeep: window_.Beep(); break;
    case kMessage: window_.ShowEndMessage(message); break;
    case kFlash: window_.Flash(FlashKind::kAllUntilForeground, kEndFlashCount); break;
    default: break;
  }
}

}  // namespace tapwright
