#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "editing/editor_port.h"
#include "input/input_chain.h"
#include "platform/platform.h"
#include "player/block_state.h"
#include "player/playback_run.h"
#include "player/playback_window.h"
#include "player/player_state.h"
#include "player/script_player.h"
#include "shell/hotkey_table.h"
#include "shell/playback_commands.h"
#include "shell/playback_key_watch.h"
#include "shell/program_icon.h"
#include "shell/window_port.h"

namespace tapwright {

// The controls of the main window a playback uses besides the editor: the repeat-count box, the lock, and
// the notifications at its end.
class PlaybackControls {
 public:
  virtual ~PlaybackControls() = default;
  // The text of the repeat-count box "ﾙｰﾌﾟ".
  virtual std::string RepeatCountText() = 0;
  // The text of the speed box "速度", in percent.
  virtual std::string SpeedText() = 0;
  // Disables the main buttons and the macro tree and makes the editor, the repeat-count box and the speed
  // box read-only, or gives them back.
  virtual void SetControlsLocked(bool locked) = 0;
  virtual void Flash(FlashKind kind, std::uint32_t count) = 0;
  virtual void Beep() = 0;
  // OK only, under the program's title.
  virtual void ShowMessage(std::string_view text) = 0;
};

// Playing the editor's script: the player's state, the interpreter, the run with its count, the playback
// keys watched meanwhile, and the end message, which waits until nothing it would stand in front of runs.
class Playback final : private PlaybackWindow {
 public:
  struct Ports {
    EditorPort& editor;
    WindowPort& window;
    PlaybackControls& controls;
    ProgramIcon& icon;
  };
  struct Hooks {
    // What the hotkey of an id does, for the playback keys taken from the hook.
    std::function<void(int id)> press;
    // The setting "EndNotifer" as it stands now.
    std::function<std::int32_t()> readEndNotifier;
    // The setting "WinWait" as it stands now: how long W lines wait for their window.
    std::function<std::uint32_t()> readWindowLineWait;
    // The option "常に手前に表示(&F)".
    std::function<bool()> keepOnTop;
    // A recording runs, or is in the wait at its start: it must not take in what a playback types.
    std::function<bool()> recording;
    // A modal window of the main window is open.
    std::function<bool()> modalOpen;
    // The table whose playback keys are watched during a playback; nothing before start-up made it.
    std::function<const HotkeyTable*()> keys;
    // What the status bar says of the playback: why it played nothing, or why its input may not arrive;
    // "" when there is nothing to say.
    std::function<void(std::string_view)> showNotice;
    // The option "再生前に検査": a script with a line that would fail does not start.
    std::function<bool()> checkBeforePlay;
  };

  Playback(Platform& platform, InputChain& input, Ports ports, Hooks hooks);
  Playback(const Playback&) = delete;
  Playback& operator=(const Playback&) = delete;

  PlayerState& Player() { return player_; }
  const PlayerState& Player() const { return player_; }
  PlaybackCommands& Commands() { return commands_; }
  InputModule& Input() { return script_.Input(); }
  // Forgets the blocks of an earlier start.
  void ResetBlocks() { blocks_ = BlockState{}; }

  // One whole playback from what the player state says, with the playback keys watched; nothing during a
  // recording. With the option "再生前に検査" on, a start (not a resume) of a script with a line that would
  // fail ends before it: the title says where and why, the line is selected and the player state holds the
  // failure, as after a playback that stopped at that line.
  void Play();
  // The tick of kPlaybackKeyTimer.
  void OnKeyTick() { keyWatch_.DeliverPressed(); }
  // The tick of kForegroundTimer: the window in front that is not the program's.
  void OnForegroundTick();
  // The tick of kEndMessageTimer.
  void OnEndMessageTimer();
  // The waiting end message now, for a start that ends when it returns.
  void ShowWaitingEndMessage();
  // The program ends: no end message is shown any more.
  void Shutdown() { shutDown_ = true; }

 private:
  // The start was refused for a line that would fail.
  bool RefusedByCheck();

  // PlaybackWindow
  std::string EditorText() override;
  std::string RepeatCountText() override;
  void SetControlsLocked(bool locked) override;
  void SetTitle(std::string_view title) override;
  void SetIcon(WindowIcon icon) override;
  bool KeepOnTopChecked() override;
  void Flash(FlashKind kind, std::uint32_t count) override;
  void Beep() override;
  void ShowEndMessage(std::string_view text) override;
  void SelectEditorLine(std::int32_t line) override;
  void ShowPlaybackNotice(std::string_view text) override;

  Platform& platform_;
  Ports ports_;
  Hooks hooks_;
  PlayerState player_;
  BlockState blocks_;
  PlaybackCommands commands_;
  ScriptPlayer script_;
  PlaybackRun run_;
  PlaybackKeyWatch keyWatch_;
  // The end message waiting to be shown; a box that is open stands for every end that comes under it.
  std::optional<std::string> waitingEndMessage_;
  bool endMessageOpen_ = false;
  bool shutDown_ = false;
  // Play is on the stack: a start from the events it pumps is the run's to refuse.
  bool playing_ = false;
};

}  // namespace tapwright
