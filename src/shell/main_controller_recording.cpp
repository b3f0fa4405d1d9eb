// Starting and ending a recording, and where its lines go.
#include "platform/virtual_keys.h"
#include "player/waits.h"
#include "settings/setting_keys.h"
#include "shell/main_controller.h"

namespace tapwright {
namespace {

constexpr std::uint32_t kPollPeriodMs = 50;
// Lets the key or click that started the recording end before the poll looks.
constexpr std::uint32_t kStartSettleMs = 500;

}  // namespace

void MainController::ToggleRecording() {
  // A second press within the start's wait is part of the first.
  if (recordingStarting_ || unloaded_) return;
  if (recorder_.Recording()) {
    EndRecording();
    return;
  }
  // The editor and the keys belong to the playback or the repetition that runs; a recording over it would
  // give the controls back under it.
  if (player_.IsPlaying || rapidFire_.mode || modalWindows_ > 0) return;
  StartRecording();
}

void MainController::StartRecording() {
  view_.SetRecordButtonText("終了");
  view_.SetPlayEnabled(false);
  // Nothing but the recorder may change the editor until the recording ends.
  view_.SetFileCommandsEnabled(false);
  view_.SetMacroTreeEnabled(false);
  view_.SetEditorLocked(true);
  // Only when the program is in front: the user started the recording to work in another program, which
  // must keep the keyboard.
  if (platform_.windows.ActiveWindow() == view_.MainWindowHandle()) view_.FocusEditor();
  ChangeIcon(WindowIcon::kRecording);
  const RecordingKeys keys = CurrentRecordingKeys();
  recordingStarting_ = true;
  WaitMilliseconds(platform_.clock, platform_.events, kStartSettleMs);
  recordingStarting_ = false;
  // The window was closed during the wait.
  if (unloaded_) return;
  platform_.timers.Start(kPollTimer, kPollPeriodMs);
  takingRecordedLines_ = true;
  recorder_.Start(keys, RecordingOptionsOf(flags_));
  hotkeys_->Unregister(kHotkeyPlayAbort);
  hotkeys_->Unregister(kHotkeyPauseResume);
  ShowHotkeyStatus();
}

void MainController::EndRecording() {
  platform_.timers.Stop(kPollTimer);
  recorder_.End();
  takingRecordedLines_ = false;
  view_.SetRecordButtonText("記録");
  view_.SetPlayEnabled(true);
  view_.SetFileCommandsEnabled(true);
  view_.SetMacroTreeEnabled(true);
  view_.SetEditorLocked(false);
  ChangeIcon(WindowIcon::kIdle);
  hotkeys_->RegisterPlayAbort();
  hotkeys_->RegisterPauseResume();
  ShowHotkeyStatus();
}

RecordingKeys MainController::CurrentRecordingKeys() {
  RecordingKeys keys{.moveKey = recKeyMouse_, .clickKey = recKeyClick_};
  if (settings_->Read(setting::kHotkeyRecMod) == 0) {
    keys.ignoredKey = vk::KeyCodeOf(settings_->Read(setting::kHotkeyRec));
  }
  return keys;
}

RecordingOptions MainController::RecordingOptionsOf(const OptionFlags& flags) {
  return {.clicks = flags.mouse,
          .moves = flags.move,
          .clientCoordinates = flags.mouCl,
          .activeWindow = flags.recAct,
          .time = flags.time};
}

void MainController::AppendRecordedText(std::string_view text) {
  view_.AppendEditorText(text);
  if (recordOnStart_ && takingRecordedLines_) recordedText_ += text;
}

}  // namespace tapwright
