// Start-up and shutdown of the program, each in its fixed order.
#include "platform/virtual_keys.h"
#include "settings/program_paths.h"
#include "settings/setting_keys.h"
#include "shell/main_controller.h"
#include "shell/number_box_value.h"

namespace tapwright {
namespace {

constexpr std::uint32_t kForegroundPeriodMs = 250;

}  // namespace

StartOutcome MainController::Start(std::string_view argumentText) {
  playback_.Player().MainWindow = view_.MainWindowHandle();
  programFolder_ = platform_.processes.ProgramFolder();
  settings_.emplace(platform_.files, platform_.codec, IniPathFor(programFolder_));
  MacroEditorView& editorView = *this;
  files_ = std::make_unique<MacroFileCommands>(platform_, *settings_, editorView, macroDir_);
  files_->editorHeld = [this] { return Busy(); };
  files_->onCurrentFileChanged = [this] { ShowFileStatus(files_->Unsaved(macroHotkeys_.UserScriptText())); };
  hotkeys_ = std::make_unique<HotkeyTable>(platform_.hotkeys, platform_.timers, *settings_);
  playback_.ResetBlocks();
  hotkeys_->RegisterPlayAbort();
  const FormPosition position = RestoreFormPosition(*settings_);
  startState_ = position.state;
  view_.RestorePosition(position);
  // Read before the command line, whose "/rec" starts a recording that needs them, and whose "/speed" and
  // macro play at the speed.
  recording_.UseSettings(*settings_);
  view_.SetSpeedText(std::to_string(settings_->Read(setting::kSpeed)));
  const CommandLineResult commandLine = ProcessCommandLine(argumentText, platform_.files, *this);
  if (commandLine.end == CommandLineEnd::kPlayed) return CommandLinePlaybackOutcome();
  if (commandLine.end == CommandLineEnd::kMacroMissing) {
    return {.keepRunning = false,
            .exitStatus = kExitMacroMissing,
            .message = MissingMacroMessage(commandLine.missingMacro)};
  }
  const OtherCopy other = view_.FindOtherCopy();
  if (other != OtherCopy::kNone) return OtherCopyOutcome(other);
  macroDir_ = MacroDirFor(programFolder_);
  view_.CreateSpinBoxes();
  SetEditorFontSize(settings_->Read(setting::kFontSize));
  const auto editorMode = static_cast<EditorMode>(settings_->Read(setting::kTextMode));
  if (editorMode != EditorMode::kHidden) editorLayout_ = editorMode;
  view_.SetEditorMode(editorMode);
  hotkeys_->RegisterShowHide();
  hotkeys_->RegisterRecord();
  // A "/rec" start records already: its Pause/Resume key is the user's until the recording ends.
  if (!Recording()) hotkeys_->RegisterPauseResume();
  ApplyOptionFlagsAtStart(platform_.clock.CounterFrequency());
  ShowStartText();
  RebuildMacroTree();
  view_.SetPaneWidth(settings_->Read(setting::kSplit));
  view_.AllowDigitsOnly();
  hotkeys_->RegisterMacroHotkeys();
  ShowHotkeyStatus();
  schedule_.SetProgramStart(platform_.clock.LocalSecondsNow());
  schedule_.Load(*settings_);

  view_.Relayout();
  platform_.timers.Start(kForegroundTimer, kForegroundPeriodMs);
  if (!startHidden_) {
    WindowShow show = WindowShow::kShow;
    if (startMinimized_) {
      show = WindowShow::kShowMinimized;
    } else if (startState_ == FormWindowState::kMaximized) {
      show = WindowShow::kShowMaximized;
    }
    view_.Show(show);
    // Wine drops the topmost mark of a window that has never been shown.
    if (flags_.top) view_.SetTopmost(true);
    if (show != WindowShow::kShowMinimized) view_.BringToFront();
  }
  startedUp_ = true;
  keepingText_ = !recording_.RecordsOnStart();
  ShowFileStatus(files_->Unsaved(macroHotkeys_.UserScriptText()));
  return {};
}

StartOutcome MainController::CommandLinePlaybackOutcome() const {
  if (!commandLineReadFailure_.empty()) {
    return {.keepRunning = false, .exitStatus = kExitNotAMacro, .message = commandLineReadFailure_};
  }
  const PlayerState& player = Player();
  if (!player.Failure) return {.keepRunning = false};
  return {.keepRunning = false, .exitStatus = kExitScriptFailed, .message = FailureText(*player.Failure)};
}

void MainController::ApplyOptionFlagsAtStart(std::int64_t counterFrequency) {
  const OptionFlags stored = ReadOptionFlags(*settings_);
  for (OptionItem item : {OptionItem::kMouse, OptionItem::kMove, OptionItem::kMouCl, OptionItem::kRecAct,
                          OptionItem::kTop, OptionItem::kTreeIcon, OptionItem::kTray}) {
    SetOption(item, stored.Get(item));
  }
  if (flags_.top) view_.SetTopmost(true);
  if (flags_.tray) {
    icon_.AddToTray();
  } else {
    view_.ShowInTaskbar(true);
  }
  // Without a high-resolution counter the recorder cannot time its lines, so time recording stays off.
  if (counterFrequency != 0) {
    SetOption(OptionItem::kTime, stored.time);
  } else {
    view_.SetOptionEnabled(OptionItem::kTime, false);
  }
}

void MainController::OnClose() {
  if (!unloaded_) {
    QueryUnload();
    Unload();
  }
  view_.Destroy();
}

void MainController::OnEndSession() {
  if (unloaded_) return;
  QueryUnload();
  Unload();
}

void MainController::QueryUnload() { view_.Show(WindowShow::kHide); }

void MainController::Unload() {
  unloaded_ = true;
  liveCheck_.Stop();
  playback_.Shutdown();
  recording_.Shutdown();
  schedule_.Shutdown();
  platform_.events.ProcessPendingEvents();
  schedule_.Stop();
  recording_.EndAtExit();
  rapidFire_.Shutdown();
  // The record is what was recorded, whatever the editor shows by now; a start that recorded nothing leaves
  // an earlier record alone.
  if (recording_.RecordsOnStart() && !recording_.RecordedText().empty()) {
    const bool linked = settings_->Read(setting::kLinkage) == 8;
    files_->WriteText(RecordFilePathFor(programFolder_, linked), recording_.RecordedText());
  }
  platform_.timers.Stop(kForegroundTimer);
  platform_.tray.Remove();
  hotkeys_->UnregisterAll();
  // A start that ended early (a command-line macro still playing) never read the settings the exit writes:
  // writing them would put its defaults over the user's values.
  if (startedUp_) WriteSettingsAtExit();
  // With the recorder's last lines in; under a playback or a rapid-fire mode, the script they set aside.
  if (keepingText_) {
    platform_.timers.Stop(kKeepTextTimer);
    KeepEditorText(macroHotkeys_.UserScriptText());
  }
  view_.DestroySpinBoxes();
  if (Player().IsPlaying) {
    // The playback loop is still on the stack below this event; it must not go on. Nothing it pressed may
    // stay down once the program is gone.
    playback_.Input().ReleaseHeldInput();
    view_.EndProgramNow();
  }
}

void MainController::WriteSettingsAtExit() {
  SettingsBatch batch;
  AddOptionFlags(batch, flags_);
  batch.Set(setting::kSplit, view_.SplitterLeft());
  // A speed that "/speed" gave is for its run only; one the user set in the box afterwards is kept.
  const std::string speed = NumberInRange(view_.SpeedText(), kSpeedRange);
  if (!commandLineSpeed_ || speed != std::to_string(*commandLineSpeed_))
    batch.Set(setting::kSpeed, std::stoi(speed));
  AddFormPosition(batch, view_.CurrentPosition());
  settings_->Write(batch);
}

}  // namespace tapwright
