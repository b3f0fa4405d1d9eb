#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "editing/editor_port.h"
#include "input/input_chain.h"
#include "platform/platform.h"
#include "recorder/recorder.h"
#include "settings/settings_file.h"
#include "shell/option_flags.h"
#include "shell/program_icon.h"
#include "shell/window_port.h"

namespace tapwright {

// The controls of the main window that a recording changes: while it runs nothing but the recorder may
// change the editor.
class RecordingControls {
 public:
  virtual ~RecordingControls() = default;
  // The caption of the Record button.
  virtual void SetRecordButtonText(std::string_view text) = 0;
  // The Play button and the File menu item "再生(&A)".
  virtual void SetPlayEnabled(bool enabled) = 0;
  // The Clear, Save and Open buttons and the File menu's items from "クリア(&C)" to the overwrite save.
  virtual void SetFileCommandsEnabled(bool enabled) = 0;
  virtual void SetMacroTreeEnabled(bool enabled) = 0;
};

// A recording from its start, with the wait that lets the starting key go, to its end: the recorder, the
// keys that record movement and clicks, and the lines it writes into the editor (and, for a "/rec" start,
// into the record kept at the exit).
class RecordingSession final : private RecordingSink {
 public:
  struct Ports {
    EditorPort& editor;
    WindowPort& window;
    RecordingControls& controls;
    ProgramIcon& icon;
  };
  struct Hooks {
    // A playback, a rapid-fire mode or a modal window holds the editor and the keys: no recording starts.
    std::function<bool()> blocked;
    // The recording has started (the playback keys are the user's meanwhile), or has ended.
    std::function<void()> started;
    std::function<void()> ended;
  };

  RecordingSession(Platform& platform, InputChain& input, Ports ports, const OptionFlags& flags, Hooks hooks);
  RecordingSession(const RecordingSession&) = delete;
  RecordingSession& operator=(const RecordingSession&) = delete;

  // Reads the keys that record movement and clicks, and keeps the settings for the record key.
  void UseSettings(const SettingsFile& settings);
  // A recording runs, or is in the wait at its start.
  bool Recording() const { return starting_ || recorder_.Recording(); }
  // In the wait that lets the starting key go: the recorder is not running yet.
  bool Starting() const { return starting_; }
  // The recorder runs (past the start's wait).
  bool RecorderRunning() const { return recorder_.Recording(); }

  // Starts a recording when none runs, ends the one that runs.
  void Toggle();
  // The tick of kPollTimer.
  void OnPollTick() { recorder_.OnPollTick(); }
  void SetOptions(const OptionFlags& flags) { recorder_.SetOptions(OptionsOf(flags)); }
  // The keys that, held, record movement and clicks (RecKeyMouse, RecKeyClick).
  void SetKeys(std::uint16_t moveKey, std::uint16_t clickKey);
  // What the recorder's handler leaves out (the record key, the move key and the click key), by the settings
  // as they are now.
  RecordingKeys CurrentKeys() const;

  // A "/rec" start: what its recordings write is kept as the record file at the exit.
  void RecordOnStart() { recordOnStart_ = true; }
  bool RecordsOnStart() const { return recordOnStart_; }
  const std::string& RecordedText() const { return recordedText_; }

  // The program ends: no recording starts any more.
  void Shutdown() { shutDown_ = true; }
  // Removes the hooks and brings the lines still queued into the editor and the record.
  void EndAtExit();

 private:
  void Start();
  void End();
  static RecordingOptions OptionsOf(const OptionFlags& flags);
  // RecordingSink
  void AppendRecordedText(std::string_view text) override;

  Platform& platform_;
  Ports ports_;
  const OptionFlags& flags_;
  Hooks hooks_;
  Recorder recorder_;
  const SettingsFile* settings_ = nullptr;
  std::uint16_t moveKey_ = 0;
  std::uint16_t clickKey_ = 0;
  bool starting_ = false;
  // From the end of the start's wait until the recorder has handed over its last lines.
  bool takingLines_ = false;
  bool recordOnStart_ = false;
  // What the recordings wrote since a "/rec" start.
  std::string recordedText_;
  bool shutDown_ = false;
};

}  // namespace tapwright
