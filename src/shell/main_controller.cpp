#include "shell/main_controller.h"

#include "files/macro_file.h"
#include "settings/setting_keys.h"
#include "shell/command_line_target.h"

namespace tapwright {
namespace {

// As often as the recorder's poll: a dropped hook is put back before the user notices.
constexpr std::uint32_t kInputHealthPeriodMs = 50;

}  // namespace

MainController::MainController(Platform& platform, MainView& view)
    : platform_(platform),
      view_(view),
      playback_(platform_, input_, {.editor = view_, .window = view_, .controls = view_, .icon = icon_},
                {.press = [this](int id) { OnHotkey(id); },
                 .readEndNotifier = [this] { return settings_ ? settings_->Read(setting::kEndNotifer) : 0; },
                 .readWindowLineWait =
                     [this] {
                       return settings_ ? static_cast<std::uint32_t>(settings_->Read(setting::kWinWait)) : 0u;
                     },
                 .keepOnTop = [this] { return flags_.top; },
                 .recording = [this] { return Recording(); },
                 .modalOpen = [this] { return ModalOpen(); },
                 .keys = [this]() -> const HotkeyTable* { return hotkeys_.get(); },
                 .showNotice =
                     [this](std::string_view text) {
                       playbackNotice_ = text;
                       ShowStatusMessages();
                     },
                 .checkBeforePlay =
                     [this] { return settings_ && settings_->Read(setting::kCheckBeforePlay) != 0; }}),
      macroHotkeys_(platform_, view_, playback_.Player(), playback_.Commands()),
      rapidFire_(
          platform_, input_,
          {.editor = view_, .window = view_, .controls = view_, .icon = icon_, .output = playback_.Input()},
          {.recording = [this] { return Recording(); },
           .recordingKeys = [this] { return recording_.CurrentKeys(); },
           .modeChanged = [this] { files_->SetCurrentFile(""); }}),
      recording_(platform_, input_, {.editor = view_, .window = view_, .controls = view_, .icon = icon_},
                 flags_,
                 {.blocked = [this] { return Player().IsPlaying || rapidFire_.Mode() || ModalOpen(); },
                  .started = [this] { LendPlaybackKeys(); },
                  .ended = [this] { TakeBackPlaybackKeys(); }}),
      schedule_(platform_, {.playing = [this] { return Player().IsPlaying; },
                            .held = [this] { return Recording() || ModalOpen(); },
                            .play = [this](const std::string& path) { PlayScheduledFile(path); }}) {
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
  PlayerState& player = playback_.Player();
  if (player.IsPlaying && button != MainButton::kPlay) return;
  // The tray's File menu still reaches here while a modal window holds the program.
  if (ModalOpen()) return;
  // During a recording nothing but the recorder changes the editor; its buttons are disabled meanwhile.
  if (Recording() && button != MainButton::kRecord) return;
  // A second press within the wait at the start of a recording is part of the first.
  if (button == MainButton::kRecord && recording_.Starting()) return;
  macroHotkeys_.ForgetPaused();
  view_.SetTitle("Tapwright");
  icon_.Show(WindowIcon::kIdle);
  player.RemainingLoops = 0;
  if (button == MainButton::kRecord || button == MainButton::kPlay || button == MainButton::kClear) {
    player.RemainingLoops = -1;
    player.CurrentLine = 0;
  }
  switch (button) {
    case MainButton::kRecord: recording_.Toggle(); break;
    case MainButton::kPlay: playback_.Commands().OnPlayButton(); break;
    case MainButton::kClear: files_->Clear(); break;
    case MainButton::kSave: files_->SaveAs(); break;
    case MainButton::kOpen: files_->Open(); break;
  }
}

void MainController::OnOptionItem(OptionItem item) {
  if (item == OptionItem::kDialog) {
    // The dialog gives up every hotkey and takes them all again at its end: the playback would wait under it
    // with no key to stop it, and a recording would get back the keys it records.
    if (!Player().IsPlaying && !rapidFire_.Mode() && !Recording()) OpenOptionsDialog();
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
  recording_.SetOptions(flags_);
}

void MainController::SwitchTray() {
  view_.Show(WindowShow::kHide);
  if (flags_.tray) {
    icon_.AddToTray();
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
  if (ModalOpen() && id != kHotkeyShowHide) return;
  switch (id) {
    case kHotkeyShowHide: ToggleMainWindow(); break;
    case kHotkeyRecord:
      if (!rapidFire_.Mode()) recording_.Toggle();
      break;
    case kHotkeyPlayAbort:
      // In a rapid-fire mode the playback keys only stop the repetition.
      if (rapidFire_.Mode()) {
        rapidFire_.Stop();
        break;
      }
      // Starting the editor's script anew leaves nothing of a paused per-macro playback to resume.
      if (!Player().PlayLocked) macroHotkeys_.ForgetPaused();
      playback_.Commands().OnPlayAbortHotkey();
      break;
    case kHotkeyPauseResume:
      if (rapidFire_.Mode()) {
        rapidFire_.Stop();
      } else if (macroHotkeys_.CanResume()) {
        macroHotkeys_.Resume();
      } else {
        playback_.Commands().OnPauseResumeHotkey();
      }
      break;
    default:
      // A playback would give the controls back at its end while the mode still holds them; during a
      // recording the key is recorded like any other.
      if (rapidFire_.Mode() || Recording()) break;
      if (const std::string* path = hotkeys_ ? hotkeys_->MacroFileOf(id) : nullptr) macroHotkeys_.Play(*path);
      break;
  }
}

void MainController::OnTimer(int id) {
  if (id == kPollTimer) recording_.OnPollTick();
  if (id == kRapidFireInputTimer) rapidFire_.OnInputTick();
  if (id == kRapidFireTimer) rapidFire_.OnTick();
  if (id == kInputHealthTimer) input_.OnHealthTick();
  if (id == kForegroundTimer) playback_.OnForegroundTick();
  if (id == kPlaybackKeyTimer) playback_.OnKeyTick();
  if (id == kScheduleTimer) schedule_.Check();
  if (id == kKeepTextTimer) OnKeepTextTimer();
  if (id == kHotkeyRetryTimer && hotkeys_) {
    hotkeys_->RetryMissing();
    ShowHotkeyStatus();
  }
  if (id == kEndMessageTimer) playback_.OnEndMessageTimer();
  if (id == kLiveCheckTimer) liveCheck_.OnTick();
}

void MainController::OnTray(TrayClick click) {
  switch (click) {
    // As the show/hide hotkey, also under a modal window: a window hidden there must come back to it.
    case TrayClick::kLeftButtonDown: ToggleMainWindow(); break;
    case TrayClick::kRightButtonDown:
      // The File menu's items would wait for the modal window like the buttons.
      if (ModalOpen()) break;
      view_.BringToFront();
      platform_.events.ProcessPendingEvents();
      view_.PopUpFileMenu();
      break;
  }
}

void MainController::OnRapidFireItem(RapidFireMode mode) { rapidFire_.OnMenuItem(mode); }

void MainController::PlayScheduledFile(const std::string& path) {
  if (!rapidFire_.Mode()) {
    macroHotkeys_.PlayFile(path);
    return;
  }
  // As the Play/Abort key in a rapid-fire mode: the repetition stops and nothing plays.
  if (platform_.files.GetPathKind(path) == PathKind::kFile) rapidFire_.Stop();
}

void MainController::LendPlaybackKeys() {
  hotkeys_->Unregister(kHotkeyPlayAbort);
  hotkeys_->Unregister(kHotkeyPauseResume);
  ShowHotkeyStatus();
}

void MainController::TakeBackPlaybackKeys() {
  hotkeys_->RegisterPlayAbort();
  hotkeys_->RegisterPauseResume();
  ShowHotkeyStatus();
}

// MacroEditorView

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
  playback_.Player().LastForeignWindow =
      CommandLineTarget(platform_.windows, view_.MainWindowHandle(), view_.TaskbarOwnerHandle());
  // A minimised window shows the remaining count on its taskbar button while the macro plays.
  if (startMinimized_) view_.Show(WindowShow::kShowMinimizedNoActivate);
  playback_.Play();
  // The program ends when this returns: the end message cannot wait for a later tick.
  playback_.ShowWaitingEndMessage();
}

void MainController::Minimize() { startMinimized_ = true; }

void MainController::Hide() { startHidden_ = true; }

void MainController::SetSpeed(std::int32_t percent) {
  commandLineSpeed_ = percent;
  view_.SetSpeedText(std::to_string(percent));
}

void MainController::StartRecordingOnStart() {
  recording_.RecordOnStart();
  PressButton(MainButton::kRecord);
}

}  // namespace tapwright
