#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

#include "editing/editor_port.h"
#include "input/input_chain.h"
#include "platform/platform.h"
#include "player/input_module.h"
#include "recorder/recorder.h"
#include "shell/main_commands.h"
#include "shell/program_icon.h"
#include "shell/rapid_fire_input.h"
#include "shell/rapid_fire_state.h"
#include "shell/window_port.h"

namespace tapwright {

// The controls of the main window that the rapid-fire modes use.
class RapidFireControls {
 public:
  virtual ~RapidFireControls() = default;
  // The text of the rapid-fire interval box "間隔".
  virtual std::string RapidFireIntervalText() = 0;
  // The check mark of a rapid-fire menu item.
  virtual void SetRapidFireChecked(RapidFireMode mode, bool checked) = 0;
  // The main buttons, the File menu's first six items and the macro tree.
  virtual void SetMainControlsEnabled(bool enabled) = 0;
};

// The rapid-fire modes: choosing one, acting on the user's presses, the repeater's tick, and stopping it.
class RapidFire {
 public:
  struct Ports {
    EditorPort& editor;
    WindowPort& window;
    RapidFireControls& controls;
    ProgramIcon& icon;
    // Sends the repeated keys and clicks, tagged as the program's own.
    InputModule& output;
  };
  struct Hooks {
    // A recording runs: it holds the editor and the controls.
    std::function<bool()> recording;
    // The keys the recorder would leave out, which the key mode does not take either.
    std::function<RecordingKeys()> recordingKeys;
    // A mode is chosen or left: the editor's text is no file's any more.
    std::function<void()> modeChanged;
  };

  RapidFire(Platform& platform, InputChain& input, Ports ports, Hooks hooks);
  RapidFire(const RapidFire&) = delete;
  RapidFire& operator=(const RapidFire&) = delete;

  // The mode that is on, if any.
  const std::optional<RapidFireMode>& Mode() const { return state_.mode; }
  // The mode's menu item: turns it on, or off when it is on.
  void OnMenuItem(RapidFireMode mode);
  // Stops the repetition that runs; the mode stays on.
  void Stop();
  // The tick of kRapidFireInputTimer: the request the user's presses made.
  void OnInputTick();
  // The repeater's tick (kRapidFireTimer).
  void OnTick();
  // The program ends: the handler leaves the input chain and the repeater stops.
  void Shutdown();

 private:
  // What the mode repeats, shown in the title after the mode's caption; the editor keeps the user's script.
  void SetStatus(std::string_view status);
  // Takes the interval box's number as the repeater's period, when the box holds one; a running repeater
  // goes on at the new period.
  void UpdateInterval();
  void ChooseKey(std::uint16_t vk);
  // F1, F2 or F3 with Alt: starts its button's clicks, or stops the clicks that run.
  void ToggleButton(std::uint16_t functionKey);
  // Waits for the user's keys to go up, their presses meanwhile asking for nothing.
  void PauseForUserKeys(std::uint32_t ms);
  void TapKey();
  void ClickButton();

  Platform& platform_;
  Ports ports_;
  Hooks hooks_;
  RapidFireState state_;
  RapidFireInput input_;
};

}  // namespace tapwright
