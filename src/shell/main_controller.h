#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "input/input_chain.h"
#include "library/macro_editor_view.h"
#include "library/macro_file_commands.h"
#include "library/macro_tree.h"
#include "options/options_target.h"
#include "options/schedule.h"
#include "platform/platform.h"
#include "player/block_state.h"
#include "player/playback_run.h"
#include "player/playback_window.h"
#include "player/player_state.h"
#include "player/script_player.h"
#include "recorder/recorder.h"
#include "settings/form_position.h"
#include "settings/settings_file.h"
#include "shell/command_line.h"
#include "shell/hotkey_table.h"
#include "shell/main_commands.h"
#include "shell/main_view.h"
#include "shell/option_flags.h"
#include "shell/playback_commands.h"
#include "shell/playback_key_watch.h"
#include "shell/rapid_fire_state.h"

namespace tapwright {

// Exit statuses of the program.
inline constexpr int kExitOk = 0;
// A command-line macro file that does not exist.
inline constexpr int kExitMacroMissing = 1;
// A command-line macro whose playback stopped at a line that failed.
inline constexpr int kExitScriptFailed = 2;
// A command-line file that is no macro (it could not be read, or it holds no text).
inline constexpr int kExitNotAMacro = 3;
// The main window could not be made.
inline constexpr int kExitNoWindow = 4;

// How start-up ended: the program runs on, or it ends at once with this status and, when there is one, a
// message for the user (a command-line macro was played or could not be, or another copy already runs).
struct StartOutcome {
  bool keepRunning = true;
  int exitStatus = kExitOk;
  std::string message;
};

// The program's one controller: it holds the state that lasts while the program runs (player and block
// state, option flags, hotkeys, current file), runs start-up and shutdown in their fixed order, and turns the
// events the main window reports into actions. It speaks to the window only through MainView.
class MainController final : private PlaybackWindow,
                             private MacroEditorView,
                             private CommandLineActions,
                             private RecordingSink,
                             private OptionsTarget {
 public:
  MainController(Platform& platform, MainView& view);
  ~MainController() override;
  MainController(const MainController&) = delete;
  MainController& operator=(const MainController&) = delete;

  // Brings the program up.
  StartOutcome Start(std::string_view argumentText);

  // Events of the main window.
  void OnButton(MainButton button);
  void OnButtonRightClick(MainButton button);
  void OnFileMenuItem(FileMenuItem item);
  void OnOptionItem(OptionItem item);
  // The Help menu is about to open.
  void OnHelpMenuOpening();
  void OnHelpItem(HelpItem item);
  void OnRapidFireItem(RapidFireMode mode);
  // A modal window of the main window opens or closes: while one is open, no hotkey but show/hide, no tray
  // click and no button starts anything under it.
  void OnModalWindow(bool open);
  // OnModalWindow for the length of a scope.
  class ModalWindowScope {
   public:
    explicit ModalWindowScope(MainController& controller) : controller_(controller) {
      controller_.OnModalWindow(true);
    }
    ~ModalWindowScope() { controller_.OnModalWindow(false); }
    ModalWindowScope(const ModalWindowScope&) = delete;
    ModalWindowScope& operator=(const ModalWindowScope&) = delete;

   private:
    MainController& controller_;
  };
  // A right click on the window's background or on a label of the panel.
  void OnBackgroundRightClick();
  // A mouse button released over the macro tree, at this height in twips.
  void OnTreeMouseUp(TreeMouseButton button, std::int32_t yTwips);
  void OnTreeDoubleClick(std::int32_t yTwips);
  void OnTreeMenuItem(TreeMenuItem item);
  void OnDrop(const std::vector<std::string>& files, const std::optional<std::string>& text);
  void OnMinimized();
  // The window is asked to close; it is destroyed at the end.
  void OnClose();
  // Windows ends the session: no close request follows, but the settings must be kept.
  void OnEndSession();

  // Events of the platform services, also reachable for tests.
  void OnHotkey(int id);
  void OnTimer(int id);
  void OnTray(TrayClick click);

  const PlayerState& Player() const { return player_; }
  // A recording runs, or is in the wait at its start.
  bool Recording() const { return recordingStarting_ || recorder_.Recording(); }

 private:
  // Start-up and shutdown
  StartOutcome CommandLinePlaybackOutcome() const;
  void QueryUnload();
  void Unload();
  void ApplyOptionFlagsAtStart(std::int64_t counterFrequency);
  void WriteSettingsAtExit();

  // Commands
  void PressButton(MainButton button);
  void SetOption(OptionItem item, bool checked);
  void SwitchTray();
  void ToggleMainWindow();
  void OpenOptionsDialog();
  void RegisterAllHotkeys();
  // Names the hotkeys that could not be registered in the status bar, or hides it.
  void ShowHotkeyStatus();
  std::string ProgramFile(std::string_view name) const;

  // Rapid fire
  void StopRapidFire();
  // Takes the interval box's number as the repeater's period, when the box holds one; a running repeater
  // goes on at the new period.
  void UpdateRapidFireInterval();
  // The mode's steps in the key poll: the stop check and the mouse triggers, and the key mode's choice.
  RapidFireSteps RapidFirePollSteps();
  bool RapidFireBeforePoll();
  bool CaptureRapidFireKey(std::uint16_t lastKey);
  // The repeater's tick.
  void OnRapidFireTick();
  void TapRapidFireKey();
  void ClickRapidFireButton();

  void PlayMacroHotkey(const std::string& path);
  // Loads a macro file into the editor, plays it as the Play/Abort hotkey plays the editor's script and
  // gives the editor its text back; nothing for a path that is no file.
  void PlayFileInEditor(const std::string& path);
  void ResumeMacroHotkey();
  void KeepIfPaused(const std::string& macroText);
  void LoopPlay();
  // The macro tree's node in the row at this height, one of those it was last given.
  std::optional<std::int32_t> TreeRowAt(std::int32_t yTwips);
  void ChangeIcon(WindowIcon icon);

  // Scheduled runs
  // Reads the schedule afresh and checks it while it has entries.
  void LoadSchedule();
  void CheckSchedule();
  void PlayScheduledFile(const std::string& path);

  // Recording: starts one when none runs, ends the one that runs.
  void ToggleRecording();
  void StartRecording();
  void EndRecording();
  // What the poll leaves out (the record key, the move key and the click key), by the settings as they are
  // now.
  RecordingKeys CurrentRecordingKeys();
  static RecordingOptions RecordingOptionsOf(const OptionFlags& flags);
  // RecordingSink
  void AppendRecordedText(std::string_view text) override;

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

  // MacroEditorView
  void SetEditorText(std::string_view text) override;
  void InsertEditorText(std::string_view text) override;
  void FocusEditor() override;
  WindowHandle OwnerWindow() override;
  bool ConfirmOkCancel(std::string_view text) override;
  void ShowWarning(std::string_view text) override;
  void ShowNotice(std::string_view text) override;
  void RebuildMacroTree() override;

  // OptionsTarget
  std::int32_t EditorFontSize() override;
  void SetEditorFontSize(std::int32_t points) override;
  void ShowEditor(std::optional<std::int32_t> layout) override;
  void HideEditor() override;
  void SetRecordingKeys(std::uint16_t moveKey, std::uint16_t clickKey) override;

  // CommandLineActions
  void PlayMacro(const std::string& path) override;
  void Minimize() override;
  void Hide() override;
  void StartRecordingOnStart() override;

  Platform& platform_;
  MainView& view_;
  std::string programFolder_;
  std::optional<SettingsFile> settings_;
  std::string macroDir_;
  // What the macro tree shows, for finding the file behind a node.
  std::vector<MacroTreeNode> treeNodes_;

  PlayerState player_;
  BlockState blocks_;
  PlaybackCommands playbackCommands_;
  ScriptPlayer script_;
  PlaybackRun playback_;
  std::unique_ptr<MacroFileCommands> files_;
  std::unique_ptr<HotkeyTable> hotkeys_;
  // The one owner of the low-level hooks, before the features on it.
  InputChain input_{platform_.hooks, platform_.input, platform_.clock};
  PlaybackKeyWatch keyWatch_{input_, platform_.timers, [this](int id) { OnHotkey(id); }};
  OptionFlags flags_;
  Schedule schedule_;
  // The local second at which start-up ended.
  std::int64_t programStartSecond_ = 0;
  RapidFireState rapidFire_;
  Recorder recorder_{platform_, input_, *this, [this] { return view_.MainWindowHandle(); }};
  // The keys that, held, record movement and clicks (RecKeyMouse, RecKeyClick).
  std::uint16_t recKeyMouse_ = 0;
  std::uint16_t recKeyClick_ = 0;
  // What the editor was last given: its font size, and the layout it has while it is shown.
  std::int32_t editorFontSize_ = 0;
  EditorMode editorLayout_ = EditorMode::kLineNumbersAndRuler;
  // In the wait that lets the starting key go: the recorder is not running yet.
  bool recordingStarting_ = false;
  // From the end of the start's wait until the recorder has handed over its last lines.
  bool takingRecordedLines_ = false;
  // What the recordings wrote since a "/rec" start, which the exit keeps as the record file.
  std::string recordedText_;
  // The text of a per-macro hotkey's macro that paused: the editor shows its own script again meanwhile, and
  // the Pause/Resume key resumes the macro where it stopped.
  std::optional<std::string> pausedMacroText_;
  // Why the macro named on the command line could not be played; empty when it could.
  std::string commandLineReadFailure_;
  WindowIcon icon_ = WindowIcon::kIdle;
  // What the status bar says of the hotkeys; empty while it is hidden.
  std::string hotkeyStatus_;
  // How many modal windows of the main window are open (the options dialog, the command menu's dialogs and
  // capture tool): nothing may start under them.
  int modalWindows_ = 0;

  FormWindowState startState_ = FormWindowState::kNormal;
  bool startMinimized_ = false;
  bool startHidden_ = false;
  bool recordOnStart_ = false;
  // Start-up ran to its end: only then has it read the settings that the exit writes back.
  bool startedUp_ = false;
  bool unloaded_ = false;
};

}  // namespace tapwright
