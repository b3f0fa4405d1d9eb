#pragma once
#include <cstdint>
#include <optional>

#include "input/input_chain.h"
#include "platform/timers.h"
#include "recorder/recorder.h"
#include "shell/main_commands.h"

namespace tapwright {

// What a rapid-fire mode's tick is to do about the keys the user pressed.
struct RapidFireRequest {
  enum class Kind { kChooseKey, kStop, kToggleButton };
  Kind kind = Kind::kChooseKey;
  // The key to repeat (kChooseKey), or the function key that names the button (kToggleButton).
  std::uint16_t vk = 0;
  friend bool operator==(const RapidFireRequest&, const RapidFireRequest&) = default;
};

// Rapid fire's stage on the input chain, last of them. While a mode is on it keeps the chain's table of the
// user's keys fed, so that the mode never takes its own repeated key or click for the user's, and turns the
// user's presses into one request at a time: the key mode takes the next press of a key that gives a line
// as the key to repeat and a press of the repeated key as the stop; the mouse toggle mode takes F1, F2 or F3
// pressed with Alt held as the switch of its button, and a modifier pressed while clicks repeat as the stop.
// The hold mode only needs the table. The request is acted on at a timer tick (kRapidFireInputTimer), never
// inside the hook; it takes nothing away from the programs.
class RapidFireInput {
 public:
  RapidFireInput(InputChain& chain, Timers& timers) : chain_(chain), timers_(timers) {}
  ~RapidFireInput();
  RapidFireInput(const RapidFireInput&) = delete;
  RapidFireInput& operator=(const RapidFireInput&) = delete;

  // Takes the stage for the mode; keys are those a recording leaves out, never chosen to repeat.
  void Start(RapidFireMode mode, const RecordingKeys& keys);
  void Stop();
  // What repeats now (the key mode's key, or any nonzero code of a mouse mode), 0 for nothing.
  void SetRepeating(std::uint16_t code) { repeating_ = code; }
  // While the tick pauses to let the user's keys go up, their presses make no request.
  void SetMuted(bool muted) { muted_ = muted; }
  // The request made since the last take, if any.
  std::optional<RapidFireRequest> Take();

  const UserKeyState& User() const { return chain_.User(); }

  // The handler of the key events, as the chain calls it.
  HookVerdict OnKey(const KeyHookEvent& event);

 private:
  std::optional<RapidFireRequest> KeyModeRequest(const KeyHookEvent& event) const;
  std::optional<RapidFireRequest> ToggleModeRequest(const KeyHookEvent& event);

  InputChain& chain_;
  Timers& timers_;
  std::optional<RapidFireMode> mode_;
  RecordingKeys keys_;
  std::uint16_t repeating_ = 0;
  bool muted_ = false;
  // A toggle's Alt stays down after its function key: no second switch until it goes up.
  bool waitForAltUp_ = false;
  std::optional<RapidFireRequest> request_;
};

}  // namespace tapwright
