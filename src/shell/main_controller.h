#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "editing/live_check.h"
#include "files/kept_text.h"
#include "input/input_chain.h"
#include "library/macro_editor_view.h"
#include "library/macro_file_commands.h"
#include "library/macro_tree.h"
#include "options/options_target.h"
#include "platform/platform.h"
#include "player/player_state.h"
#include "settings/form_position.h"
#include "settings/settings_file.h"
#include "shell/command_line.h"
#include "shell/hotkey_table.h"
#include "shell/macro_hotkeys.h"
#include "shell/main_commands.h"
#include "shell/main_view.h"
#include "shell/option_flags.h"
#include "shell/playback.h"
#include "shell/program_icon.h"
#include "shell/rapid_fire.h"
#include "shell/recording_session.h"
#include "shell/schedule_runner.h"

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
// The copy started before this one was still ending after the wait for it.
inline constexpr int kExitOtherCopyEnding = 5;

// How start-up ended: the program runs on, or it ends at once with this status and, when there is one, a
// message for the user (a command-line macro was played or could not be, or another copy already runs).
struct StartOutcome {
  bool keepRunning = true;
  int exitStatus = kExitOk;
  std::string message;
};

// The program's owner: it holds the features and what they share (the settings, the option flags, the
// hotkeys, the current file), brings them up and down in their fixed order, counts the modal windows, and
// hands each event the main window or a platform service reports to the feature it is for.
class MainController final : private MacroEditorView, private CommandLineActions, private OptionsTarget {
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
  // The Option menu, or the command menu (in the bar or over the editor), is about to open: what would do
  // nothing now is greyed.
  void OnOptionMenuOpening();
  void OnCommandMenuOpening();
  // The editor's text changed, by the user or by the program.
  void OnEditorChanged();
  // The editor's caret is on this 0-based line now.
  void OnEditorCaretLine(std::int32_t line);
  void OnHelpItem(HelpItem item);
  void OnRapidFireItem(RapidFireMode mode);
  // A modal window of the main window opens or closes: while one is open, nothing but show/hide (its hotkey
  // and the tray icon's left click) starts anything under it, and what the schedule has due meanwhile runs
  // once after it. Every modal window of the main window is one of these but the box at a playback's end.
  void OnModalWindow(bool open) override;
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

  const PlayerState& Player() const { return playback_.Player(); }
  // The one owner of the low-level hooks, for a window of the program's that takes the user's input there
  // (the capture tool).
  InputChain& Input() { return input_; }
  // A recording runs, or is in the wait at its start.
  bool Recording() const { return recording_.Recording(); }

 private:
  // Start-up and shutdown
  StartOutcome CommandLinePlaybackOutcome() const;
  static StartOutcome OtherCopyOutcome(OtherCopy other);
  void QueryUnload();
  void Unload();
  void ApplyOptionFlagsAtStart(std::int64_t counterFrequency);
  void WriteSettingsAtExit();

  // Commands
  void PressButton(MainButton button);
  void SetOption(OptionItem item, bool checked);
  void SwitchTray();
  void ToggleMainWindow();
  // A playback, a rapid-fire mode or a recording runs: the editor is locked, so the command menu's items
  // would change nothing, and the options dialog would not open.
  bool Busy() const;
  bool ModalOpen() const { return modalWindows_ > 0; }
  void OpenOptionsDialog();
  void RegisterAllHotkeys();
  // During a recording the playback keys are the user's, to be recorded like any other.
  void LendPlaybackKeys();
  void TakeBackPlaybackKeys();
  // Names the hotkeys that could not be registered in the status bar's messages.
  void ShowHotkeyStatus();
  // What the status bar says: the messages of every source, and the current file with its changed mark.
  void ShowStatusMessages();
  void ShowFileStatus(bool unsaved);
  std::string ProgramFile(std::string_view name) const;

  // A scheduled file falls due: in a rapid-fire mode, as the Play/Abort key there, it only stops the
  // repetition.
  void PlayScheduledFile(const std::string& path);
  // The macro tree's node in the row at this height, one of those it was last given.
  std::optional<std::int32_t> TreeRowAt(std::int32_t yTwips);
  // Tells the user that the file or folder behind a node has gone since the tree was built, and builds it
  // afresh.
  void ReportVanishedTreeEntry(const std::string& path);

  // The script check of the editor's text
  // Takes the text and what the check asks of the world, for the worker.
  LiveCheck::Work PrepareLiveCheck();
  void ShowLineMarks(std::vector<LineMark> marks);
  // The reason of the caret's line in the status bar, while the line has a mark.
  void ShowLineStatus();

  // The editor's text kept between runs
  // At start-up: the kept text or the start-up macro, by which of them holds something only it has.
  void ShowStartText();
  void RestoreKeptText(const KeptText& kept);
  // A playback, a rapid-fire mode or the start of a recording holds the editor: what it shows may not be
  // the user's, and is kept once they let go.
  bool EditorShowsOtherText() const;
  void OnKeepTextTimer();
  // Writes the text with its file when the kept file does not already hold them.
  void KeepEditorText(const std::string& userText);

  // MacroEditorView
  std::string EditorText() override { return view_.EditorText(); }
  void SetEditorText(std::string_view text) override { view_.SetEditorText(text); }
  void InsertEditorText(std::string_view text) override { view_.InsertEditorText(text); }
  void FocusEditor() override { view_.FocusEditor(); }
  WindowHandle OwnerWindow() override { return view_.MainWindowHandle(); }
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
  void SetSpeed(std::int32_t percent) override;

  Platform& platform_;
  MainView& view_;
  std::string programFolder_;
  std::optional<SettingsFile> settings_;
  std::string macroDir_;
  // What the macro tree shows, for finding the file behind a node.
  std::vector<MacroTreeNode> treeNodes_;
  OptionFlags flags_;
  std::unique_ptr<MacroFileCommands> files_;
  std::unique_ptr<HotkeyTable> hotkeys_;

  // The one owner of the low-level hooks, before the features on it.
  InputChain input_{platform_.hooks, platform_.input, platform_.clock};
  ProgramIcon icon_{view_, platform_.tray};
  Playback playback_;
  MacroHotkeys macroHotkeys_;
  RapidFire rapidFire_;
  RecordingSession recording_;
  ScheduleRunner schedule_;

  // What the editor was last given: its font size, and the layout it has while it is shown.
  std::int32_t editorFontSize_ = 0;
  EditorMode editorLayout_ = EditorMode::kLineNumbersAndRuler;
  // Why the macro named on the command line could not be played; empty when it could.
  std::string commandLineReadFailure_;
  // What the status bar says of the hotkeys; empty when all were had.
  std::string hotkeyStatus_;
  // Every source's messages as the status bar shows them, and what it says of the current file.
  std::string statusMessages_;
  std::string fileStatus_;
  // This run keeps the editor's text: a start that ran to its end and is no "/rec" start.
  bool keepingText_ = false;
  // What the kept file holds, so an unchanged text is not written again.
  KeptText keptText_;
  // Why the text could not be kept; empty when it was.
  std::string keepFailure_;
  // What the last playback had to say: why it played nothing, or that its input may not arrive.
  std::string playbackNotice_;
  // The speed "/speed" gave this run; the box keeps the stored one at exit while it still shows this.
  std::optional<std::int32_t> commandLineSpeed_;
  // How many modal windows of the main window are open (the options dialog, the file dialogs, the message
  // boxes, the command menu's dialogs and capture tool): nothing may start under them.
  int modalWindows_ = 0;

  FormWindowState startState_ = FormWindowState::kNormal;
  bool startMinimized_ = false;
  bool startHidden_ = false;
  // Start-up ran to its end: only then has it read the settings that the exit writes back.
  bool startedUp_ = false;
  bool unloaded_ = false;

  // What the gutter shows, the caret's line and what the status bar says of it.
  std::vector<LineMark> lineMarks_;
  std::int32_t caretLine_ = 0;
  std::string lineStatus_;
  // Last: its worker is waited for before anything it was made from goes.
  LiveCheck liveCheck_{platform_.timers, kLiveCheckTimer, platform_.workers,
                       [this] { return PrepareLiveCheck(); },
                       [this](std::vector<LineMark> marks) { ShowLineMarks(std::move(marks)); }};
};

}  // namespace tapwright
