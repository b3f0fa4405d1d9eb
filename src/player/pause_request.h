#pragma once
#include "player/player_state.h"

namespace tapwright {

// What a "<pause>" line asks for: the action of the Pause/Resume hotkey, which its owner provides.
class PauseRequest {
 public:
  virtual ~PauseRequest() = default;
  virtual void RequestPause() = 0;
};

// The hotkey's action where no main window takes it: a running playback pauses unless the lock is on.
class PauseByClearingPlaying final : public PauseRequest {
 public:
  explicit PauseByClearingPlaying(PlayerState& player) : player_(player) {}
  void RequestPause() override {
    if (!player_.PlayLocked) player_.IsPlaying = false;
  }

 private:
  PlayerState& player_;
};

}  // namespace tapwright
