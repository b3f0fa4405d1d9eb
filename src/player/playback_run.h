#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "platform/platform.h"
#include "player/block_state.h"
#include "player/playback_window.h"
#include "player/player_state.h"
#include "player/script_player.h"

namespace tapwright {

// One Play command from start to end: the script in the editor, repeated as often as the first line "loop n"
// or the repeat-count box says, with the main window locked meanwhile.
class PlaybackRun {
 public:
  // readEndNotifier: the setting "EndNotifer" (0 when missing) as it stands at the moment of the call.
  PlaybackRun(Platform& platform, PlayerState& player, BlockState& blocks, ScriptPlayer& script,
              PlaybackWindow& window, std::function<std::int32_t()> readEndNotifier);

  // Runs the whole playback before it returns. It starts at CurrentLine with RemainingLoops repetitions to
  // go; a RemainingLoops below 1 means "count afresh". A pause leaves both for a resume. A call made while a
  // playback runs (from the events it pumps) returns at once. The end notification comes once the playback
  // has ended: a call made from inside it starts the next playback.
  void PlayLoop();

 private:
  // The playback itself; the message that ends it, to be given with the chosen notification, or nothing
  // when it was paused or aborted.
  std::optional<std::string> Run(const std::string& script);
  void DetermineCount(std::string_view script);
  // Why the count just determined runs nothing, for the user.
  std::string NothingToPlayNotice(std::string_view script) const;
  // True when no repetition is left to run: every one ran to its end.
  bool RunRepetitions();
  // The chosen end notification; a message box says message.
  void NotifyEnd(std::string_view message);

  Platform& platform_;
  PlayerState& player_;
  BlockState& blocks_;
  ScriptPlayer& script_;
  PlaybackWindow& window_;
  std::function<std::int32_t()> readEndNotifier_;
  bool running_ = false;
  // What the script held when it was paused: let go of for the user meanwhile, pressed again on the resume so
  // that it plays on as it would have without the pause.
  std::optional<InputModule::HeldInput> heldAtPause_;
};

}  // namespace tapwright
