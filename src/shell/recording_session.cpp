#include "shell/recording_session.h"

#include <utility>

#include "platform/pumping_wait.h"
#include "platform/virtual_keys.h"
#include "settings/setting_keys.h"
#include "shell/main_commands.h"

namespace tapwright {
namespace {

constexpr std::uint32_t kPollPeriodMs = 50;
// Lets the key or click that started the recording end before the poll looks.
constexpr std::uint32_t kStartSettleMs = 500;

}  // namespace

RecordingSession::RecordingSession(Platform& platform, InputChain& input, Ports ports,
                                   const OptionFlags& flags, Hooks hooks)
    : platform_(platform),
      ports_(ports),
      flags_(flags),
      hooks_(std::move(hooks)),
      recorder_(platform, input, *this, [this] { return ports_.window.MainWindowHandle(); }) {}

void RecordingSession::UseSettings(const SettingsFile& settings) {
  settings_ = &settings;
  moveKey_ = vk::KeyCodeOf(settings.Read(setting::kRecKeyMouse));
  clickKey_ = vk::KeyCodeOf(settings.Read(setting::kRecKeyClick));
}

void RecordingSession::Toggle() {
  // A second press within the start's wait is part of the first.
  if (starting_ || shutDown_) return;
  if (recorder_.Recording()) {
    End();
    return;
  }
  // The editor and the keys belong to the playback or the repetition that runs; a recording over it would
  // give the controls back under it.
  if (hooks_.blocked()) return;
  Start();
}

void RecordingSession::Start() {
  ports_.controls.SetRecordButtonText("終了");
  ports_.controls.SetPlayEnabled(false);
  // Nothing but the recorder may change the editor until the recording ends.
  ports_.controls.SetFileCommandsEnabled(false);
  ports_.controls.SetMacroTreeEnabled(false);
  ports_.editor.SetEditorLocked(true);
  // Only when the program is in front: the user started the recording to work in another program, which
  // must keep the keyboard.
  if (platform_.windows.ActiveWindow() == ports_.window.MainWindowHandle()) ports_.editor.FocusEditor();
  ports_.icon.Show(WindowIcon::kRecording);
  const RecordingKeys keys = CurrentKeys();
  starting_ = true;
  WaitMilliseconds(platform_.clock, platform_.events, kStartSettleMs);
  starting_ = false;
  // The window was closed during the wait.
  if (shutDown_) return;
  platform_.timers.Start(kPollTimer, kPollPeriodMs);
  takingLines_ = true;
  recorder_.Start(keys, OptionsOf(flags_));
  hooks_.started();
}

void RecordingSession::End() {
  platform_.timers.Stop(kPollTimer);
  recorder_.End();
  takingLines_ = false;
  ports_.controls.SetRecordButtonText("記録");
  ports_.controls.SetPlayEnabled(true);
  ports_.controls.SetFileCommandsEnabled(true);
  ports_.controls.SetMacroTreeEnabled(true);
  ports_.editor.SetEditorLocked(false);
  ports_.icon.Show(WindowIcon::kIdle);
  hooks_.ended();
}

void RecordingSession::EndAtExit() {
  if (recorder_.Recording()) recorder_.End();
  takingLines_ = false;
  platform_.timers.Stop(kPollTimer);
}

void RecordingSession::SetKeys(std::uint16_t moveKey, std::uint16_t clickKey) {
  moveKey_ = moveKey;
  clickKey_ = clickKey;
}

RecordingKeys RecordingSession::CurrentKeys() const {
  RecordingKeys keys{.moveKey = moveKey_, .clickKey = clickKey_};
  if (settings_ && settings_->Read(setting::kHotkeyRecMod) == 0) {
    keys.ignoredKey = vk::KeyCodeOf(settings_->Read(setting::kHotkeyRec));
  }
  return keys;
}

RecordingOptions RecordingSession::OptionsOf(const OptionFlags& flags) {
  return {.clicks = flags.mouse,
          .moves = flags.move,
          .clientCoordinates = flags.mouCl,
          .activeWindow = flags.recAct,
          .time = flags.time};
}

void RecordingSession::AppendRecordedText(std::string_view text) {
  ports_.editor.AppendEditorText(text);
  if (recordOnStart_ && takingLines_) recordedText_ += text;
}

}  // namespace tapwright
