#include "shell/main_controller.h"

#include "files/macro_file.h"
#include "recorder/foreground_tracker.h"
#include "settings/setting_keys.h"
#include "shell/command_line_target.h"

namespace tapwright {
namespace {

// How soon the end message is looked at again while it has to wait.
constexpr std::uint32_t kEndMessageCheckMs = 50;
// As often as the recorder's poll: a dropped hook is put back before the user notices.
constexpr std::uint32_t kInputHealthPeriodMs = 50;

}  // namespace

MainController::MainController(Platform& platform, MainView& view)
    : platform_(platform),
      view_(view),
      playbackCommands_(player_, [this] { LoopPlay(); }),
      script_(platform_, player_, blocks_, &playbackCommands_),
      playback_(platform_, player_, blocks_, script_, *this,
                [this] { return settings_ ? settings_->Read(setting::kEndNotifer) : 0; }) {
  platform_.hotkeys.SetHandler([this](int id) { OnHotkey(id); });
  platform_.timers.SetHandler([this](int id) { OnTimer(id); });
  platform_.tray.SetHandler([this](TrayClick click) { OnTray(click); });
  input_.TickWhileAttached(platform_.timers, kInputHealthTimer, kInputHealthPeriodMs);
}

MainController::~MainController() {
  platform_.hotkeys.SetHandler(nullptr);
  platform_.timers.SetHandler(nullptr);
  platform_.tray.SetHandler(nullptr);
}

void MainController::OnButton(MainButton button) { PressButton(button); }

void MainController::OnButtonRightClick(MainButton button) {
  if (button != MainButton::kSave) {
    view_.PopUpFileMenu();
  } else if (!files_->OverwriteSave()) {
    PressButton(MainButton::kSave);
  }
}

void MainController::OnFileMenuItem(FileMenuItem item) {
  if (item != FileMenuItem::kOverwriteSave) {
    PressButton(static_cast<MainButton>(item));
  } else if (!files_->OverwriteSave()) {
    PressButton(MainButton::kSave);
  }
}

void MainController::PressButton(MainButton button) {
  // While a playback runs only the Play button's stop is possible; the buttons are disabled then, but the
  // File menu and its shortcuts still come here.
  if (player_.IsPlaying && button != MainButton::kPlay) return;
  // The tray's File menu still reaches here while a modal window holds the program.
  if (modalWindows_ > 0) return;
  // During a recording nothing but the recorder changes the editor; its buttons are disabled meanwhile.
  if (Recording() && button != MainButton::kRecord) return;
  // A second press within the wait at the start of a recording is part of the first.
  if (button == MainButton::kRecord && recordingStarting_) return;
  pausedMacroText_.reset();
  SetTitle("Tapwright");
  ChangeIcon(WindowIcon::kIdle);
  player_.RemainingLoops = 0;
  if (button == MainButton::kRecord || button == MainButton::kPlay || button == MainButton::kClear) {
    player_.RemainingLoops = -1;
    player_.CurrentLine = 0;
  }
  switch (button) {
    case MainButton::kRecord: ToggleRecording(); break;
    case MainButton::kPlay: playbackCommands_.OnPlayButton(); break;
    case MainButton::kClear: files_->Clear(); break;
    case MainButton::kSave: files_->SaveAs(); break;
    case MainButton::kOpen: files_->Open(); break;
  }
}

void MainController::OnOptionItem(OptionItem item) {
  if (item == OptionItem::kDialog) {
    // The dialog gives up every hotkey and takes them all again at its end: the playback would wait under it
    // with no key to stop it, and a recording would get back the keys it records.
    if (!player_.IsPlaying && !rapidFire_.mode && !Recording()) OpenOptionsDialog();
    return;
  }
  if (!OptionFlags::IsCheckItem(item)) return;
  SetOption(item, !flags_.Get(item));
  if (item == OptionItem::kTop) {
    view_.SetTopmost(flags_.top);
  } else if (item == OptionItem::kTray) {
    SwitchTray();
  } else if (item == OptionItem::kTreeIcon) {
    RebuildMacroTree();
  }
}

void MainController::SetOption(OptionItem item, bool checked) {
  flags_.Set(item, checked);
  view_.SetOptionChecked(item, checked);
  recorder_.SetOptions(RecordingOptionsOf(flags_));
}

void MainController::SwitchTray() {
  view_.Show(WindowShow::kHide);
  if (flags_.tray) {
    platform_.tray.Add(icon_);
    view_.ShowInTaskbar(false);
  } else {
    platform_.tray.Remove();
    view_.ShowInTaskbar(true);
  }
  view_.Show(WindowShow::kShow);
}

void MainController::ToggleMainWindow() {
  // A window minimised on the taskbar is shown, yet out of the user's way: it comes back as one hidden in
  // the tray does.
  if (view_.IsMinimized()) {
    view_.Show(WindowShow::kRestore);
  } else if (view_.IsVisible()) {
    view_.Show(WindowShow::kHide);
  } else {
    view_.Show(WindowShow::kShow);
  }
  view_.BringToFront();
}

void MainController::OnBackgroundRightClick() { view_.PopUpFileMenu(); }

void MainController::OnDrop(const std::vector<std::string>& files, const std::optional<std::string>& text) {
  files_->Drop(files, text);
}

void MainController::OnMinimized() {
  if (flags_.tray) view_.Show(WindowShow::kHide);
}

void MainController::OnModalWindow(bool open) { modalWindows_ += open ? 1 : -1; }

StartOutcome MainController::OtherCopyOutcome(OtherCopy other) {
  // A copy that runs is left alone without a word, as always.
  if (other != OtherCopy::kStillEnding) return {.keepRunning = false};
  return {.keepRunning = false,
          .exitStatus = kExitOtherCopyEnding,
          .message = "前に起動した Tapwright が終わるのを待ちましたが、終わりませんでした。"};
}

void MainController::OnHotkey(int id) {
  // A playback under a modal window would change the editor behind the user's back; the window waits for
  // the user, who can still bring the program forward.
  if (modalWindows_ > 0 && id != kHotkeyShowHide) return;
  switch (id) {
    case kHotkeyShowHide: ToggleMainWindow(); break;
    case kHotkeyRecord:
      if (!rapidFire_.mode) ToggleRecording();
      break;
    case kHotkeyPlayAbort:
      // In a rapid-fire mode the playback keys only stop the repetition.
      if (rapidFire_.mode) {
        StopRapidFire();
        break;
      }
      // Starting the editor's script anew leaves nothing of a paused per-macro playback to resume.
      if (!player_.PlayLocked) pausedMacroText_.reset();
      playbackCommands_.OnPlayAbortHotkey();
      break;
    case kHotkeyPauseResume:
      if (rapidFire_.mode) {
        StopRapidFire();
      } else if (pausedMacroText_ && !player_.IsPlaying && !player_.PlayLocked) {
        ResumeMacroHotkey();
      } else {
        playbackCommands_.OnPauseResumeHotkey();
      }
      break;
    default:
      // A playback would give the controls back at its end while the mode still holds them; during a
      // recording the key is recorded like any other.
      if (rapidFire_.mode || Recording()) break;
      if (const std::string* path = hotkeys_ ? hotkeys_->MacroFileOf(id) : nullptr) PlayMacroHotkey(*path);
      break;
  }
}

void MainController::PlayMacroHotkey(const std::string& path) {
  if (player_.PlayLocked) return;
  PlayFileInEditor(path);
}

void MainController::PlayFileInEditor(const std::string& path) {
  // A copy: the playback pumps events, and the options may rebuild the file list meanwhile.
  const std::string file = path;
  if (platform_.files.GetPathKind(file) != PathKind::kFile) return;
  // No macro in it: nothing to play, and the editor keeps the user's script.
  const MacroFileText read = ReadMacroFileText(platform_.files, platform_.codec, file);
  if (read.status != MacroReadStatus::kRead) return;
  pausedMacroText_.reset();
  PlayInPlaceOfScript(read.text, false);
}

void MainController::ResumeMacroHotkey() {
  const std::string macroText = std::move(*pausedMacroText_);
  pausedMacroText_.reset();
  PlayInPlaceOfScript(macroText, true);
}

void MainController::PlayInPlaceOfScript(const std::string& macroText, bool resuming) {
  const std::string kept = view_.EditorText();
  const EditorPlace place = view_.GetEditorPlace();
  // A macro hotkey pressed during this playback swaps this macro out and in again, not the user's script.
  const bool outermost = !keptScript_;
  if (outermost) keptScript_ = kept;
  view_.SetEditorText(macroText);
  if (resuming) {
    playbackCommands_.OnPauseResumeHotkey();
  } else {
    playbackCommands_.OnPlayAbortHotkey();
  }
  KeepIfPaused(macroText);
  view_.SetEditorText(kept);
  view_.SetEditorPlace(place);
  if (outermost) keptScript_.reset();
}

void MainController::KeepIfPaused(const std::string& macroText) {
  // A pause keeps the count of repetitions to go; every other end leaves none.
  if (!player_.IsPlaying && player_.RemainingLoops >= 1) pausedMacroText_ = macroText;
}

std::string MainController::UserScriptText() { return keptScript_ ? *keptScript_ : view_.EditorText(); }

void MainController::OnTimer(int id) {
  if (id == kPollTimer) recorder_.OnPollTick();
  if (id == kRapidFireInputTimer) OnRapidFireInput();
  if (id == kRapidFireTimer) OnRapidFireTick();
  if (id == kInputHealthTimer) input_.OnHealthTick();
  if (id == kForegroundTimer) TrackForegroundWindow(platform_.windows, player_);
  if (id == kPlaybackKeyTimer) keyWatch_.DeliverPressed();
  if (id == kScheduleTimer) CheckSchedule();
  if (id == kKeepTextTimer) OnKeepTextTimer();
  if (id == kHotkeyRetryTimer && hotkeys_) {
    hotkeys_->RetryMissing();
    ShowHotkeyStatus();
  }
  if (id == kEndMessageTimer) OnEndMessageTimer();
}

void MainController::OnTray(TrayClick click) {
  switch (click) {
    // As the show/hide hotkey, also under a modal window: a window hidden there must come back to it.
    case TrayClick::kLeftButtonDown: ToggleMainWindow(); break;
    case TrayClick::kRightButtonDown:
      // The File menu's items would wait for the modal window like the buttons.
      if (modalWindows_ > 0) break;
      view_.BringToFront();
      platform_.events.ProcessPendingEvents();
      view_.PopUpFileMenu();
      break;
  }
}

void MainController::LoopPlay() {
  // A recording must not take in what a playback types.
  if (Recording()) return;
  const PlaybackKeyWatch::Scope watch(keyWatch_, hotkeys_.get());
  playback_.PlayLoop();
}

void MainController::ChangeIcon(WindowIcon icon) {
  icon_ = icon;
  view_.SetIcon(icon);
  platform_.tray.Modify(icon);
}

// PlaybackWindow

std::string MainController::EditorText() { return view_.EditorText(); }

std::string MainController::RepeatCountText() { return view_.RepeatCountText(); }

void MainController::SetControlsLocked(bool locked) { view_.SetControlsLocked(locked); }

void MainController::SetTitle(std::string_view title) { view_.SetTitle(title); }

void MainController::SetIcon(WindowIcon icon) { ChangeIcon(icon); }

bool MainController::KeepOnTopChecked() { return flags_.top; }

void MainController::Flash(FlashKind kind, std::uint32_t count) { view_.Flash(kind, count); }

void MainController::Beep() { view_.Beep(); }

void MainController::ShowEndMessage(std::string_view text) {
  // One box at a time: the one that is open stands for the ends that come under it.
  if (endMessageOpen_) return;
  // Shown from the next tick, when whatever started the playback has finished with the editor and the
  // schedule.
  waitingEndMessage_ = std::string(text);
  platform_.timers.Start(kEndMessageTimer, kEndMessageCheckMs);
}

void MainController::OnEndMessageTimer() {
  // A box over a playback would stop it at its next event pump until OK; over a recording or a modal
  // window it would be in the user's way.
  if (player_.IsPlaying || Recording() || modalWindows_ > 0) return;
  ShowWaitingEndMessage();
}

void MainController::ShowWaitingEndMessage() {
  platform_.timers.Stop(kEndMessageTimer);
  if (!waitingEndMessage_ || unloaded_) return;
  const std::string text = std::move(*waitingEndMessage_);
  waitingEndMessage_.reset();
  // Not counted as a modal window: hotkeys and schedules go on under it.
  endMessageOpen_ = true;
  view_.ShowMessage(text);
  endMessageOpen_ = false;
}

void MainController::SelectEditorLine(std::int32_t line) { view_.SelectEditorLine(line); }

// MacroEditorView

void MainController::SetEditorText(std::string_view text) { view_.SetEditorText(text); }

void MainController::InsertEditorText(std::string_view text) { view_.InsertEditorText(text); }

void MainController::FocusEditor() { view_.FocusEditor(); }

WindowHandle MainController::OwnerWindow() { return view_.MainWindowHandle(); }

bool MainController::ConfirmOkCancel(std::string_view text) {
  const ModalWindowScope modal(*this);
  return view_.ConfirmOkCancel(text);
}

void MainController::ShowWarning(std::string_view text) {
  const ModalWindowScope modal(*this);
  view_.ShowWarning(text);
}

void MainController::ShowNotice(std::string_view text) {
  const ModalWindowScope modal(*this);
  view_.ShowMessage(text);
}

// CommandLineActions

void MainController::PlayMacro(const std::string& path) {
  const MacroReadStatus read = files_->LoadIntoEditor(path);
  // A folder plays nothing and ends the program as it always has; a file that holds no macro says so.
  if (read != MacroReadStatus::kRead && platform_.files.GetPathKind(path) != PathKind::kFolder) {
    commandLineReadFailure_ = MacroReadFailureText(read, path);
    return;
  }
  player_.LastForeignWindow =
      CommandLineTarget(platform_.windows, view_.MainWindowHandle(), view_.TaskbarOwnerHandle());
  // A minimised window shows the remaining count on its taskbar button while the macro plays.
  if (startMinimized_) view_.Show(WindowShow::kShowMinimizedNoActivate);
  LoopPlay();
  // The program ends when this returns: the end message cannot wait for a later tick.
  ShowWaitingEndMessage();
}

void MainController::Minimize() { startMinimized_ = true; }

void MainController::Hide() { startHidden_ = true; }

void MainController::StartRecordingOnStart() {
  recordOnStart_ = true;
  PressButton(MainButton::kRecord);
}

}  // namespace tapwright
