#include "shell/playback.h"

#include <string>
#include <utility>

#include "player/foreground_tracker.h"
#include "player/script_check.h"
#include "shell/main_commands.h"
#include "shell/number_box_value.h"
#include "text/utf8_text.h"

namespace tapwright {
namespace {

// How soon the end message is looked at again while it has to wait.
constexpr std::uint32_t kEndMessageCheckMs = 50;

}  // namespace

Playback::Playback(Platform& platform, InputChain& input, Ports ports, Hooks hooks)
    : platform_(platform),
      ports_(ports),
      hooks_(std::move(hooks)),
      commands_(player_, [this] { Play(); }),
      script_(platform_, player_, blocks_, &commands_),
      run_(platform_, player_, blocks_, script_, *this, hooks_.readEndNotifier),
      keyWatch_(input, platform_.timers, hooks_.press) {}

void Playback::Play() {
  if (hooks_.recording()) return;
  if (!playing_ && RefusedByCheck()) return;
  const bool nested = playing_;
  playing_ = true;
  struct PlayingMark {
    bool& playing;
    bool nested;
    ~PlayingMark() { playing = nested; }
  } mark{playing_, nested};
  const PlaybackKeyWatch::Scope watch(keyWatch_, hooks_.keys());
  // Read at each start, so a changed option holds from the next playback on, and for a resumed one.
  if (hooks_.readWindowLineWait) player_.WindowLineWaitMs = hooks_.readWindowLineWait();
  // As the box shows it once it loses the focus.
  player_.SpeedPercent = std::stoi(NumberInRange(ports_.controls.SpeedText(), kSpeedRange));
  run_.PlayLoop();
}

bool Playback::RefusedByCheck() {
  // A resume goes on from where it paused: the lines before it have played already.
  if (!hooks_.checkBeforePlay || !hooks_.checkBeforePlay() || player_.RemainingLoops >= 1) return false;
  std::string script = ports_.editor.EditorText();
  ReplaceTabsWithSpaces(script);
  // Checked here and now: it is fast, and the marks may lag behind the last edit.
  for (const LineFinding& finding : CheckScript(script, ScriptCheckContext::For(platform_))) {
    if (finding.verdict != LineVerdict::kFails) continue;
    player_.Failure = ScriptFailure{.line = finding.line, .reason = finding.reason};
    player_.CurrentLine = 0;
    player_.RemainingLoops = -1;
    ports_.window.SetTitle("Tapwright - " + FailureText(*player_.Failure));
    ports_.editor.SelectEditorLine(finding.line);
    return true;
  }
  return false;
}

void Playback::OnForegroundTick() { TrackForegroundWindow(platform_.windows, player_); }

void Playback::OnEndMessageTimer() {
  // A box over a playback would stop it at its next event pump until OK; over a recording or a modal
  // window it would be in the user's way.
  if (player_.IsPlaying || hooks_.recording() || hooks_.modalOpen()) return;
  ShowWaitingEndMessage();
}

void Playback::ShowWaitingEndMessage() {
  platform_.timers.Stop(kEndMessageTimer);
  if (!waitingEndMessage_ || shutDown_) return;
  const std::string text = std::move(*waitingEndMessage_);
  waitingEndMessage_.reset();
  // Not counted as a modal window: hotkeys and schedules go on under it.
  endMessageOpen_ = true;
  ports_.controls.ShowMessage(text);
  endMessageOpen_ = false;
}

std::string Playback::EditorText() { return ports_.editor.EditorText(); }

std::string Playback::RepeatCountText() { return ports_.controls.RepeatCountText(); }

void Playback::SetControlsLocked(bool locked) { ports_.controls.SetControlsLocked(locked); }

void Playback::SetTitle(std::string_view title) { ports_.window.SetTitle(title); }

void Playback::SetIcon(WindowIcon icon) { ports_.icon.Show(icon); }

bool Playback::KeepOnTopChecked() { return hooks_.keepOnTop(); }

void Playback::Flash(FlashKind kind, std::uint32_t count) { ports_.controls.Flash(kind, count); }

void Playback::Beep() { ports_.controls.Beep(); }

void Playback::ShowEndMessage(std::string_view text) {
  // One box at a time: the one that is open stands for the ends that come under it.
  if (endMessageOpen_) return;
  // Shown from the next tick, when whatever started the playback has finished with the editor and the
  // schedule.
  waitingEndMessage_ = std::string(text);
  platform_.timers.Start(kEndMessageTimer, kEndMessageCheckMs);
}

void Playback::SelectEditorLine(std::int32_t line) { ports_.editor.SelectEditorLine(line); }

void Playback::ShowPlaybackNotice(std::string_view text) {
  if (hooks_.showNotice) hooks_.showNotice(text);
}

}  // namespace tapwright
