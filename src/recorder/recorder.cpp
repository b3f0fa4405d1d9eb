#include "recorder/recorder.h"

#include <bitset>
#include <optional>
#include <utility>

#include "recorder/hook_handlers.h"
#include "recorder/key_line_text.h"
#include "recorder/poll_tick.h"
#include "recorder/recorded_lines.h"
#include "recorder/recorded_point.h"
#include "recorder/recorder_state.h"
#include "recorder/user_input_state.h"

namespace tapwright {
namespace {

// What the system says the user holds and where the cursor is, to tell whether a hook still sees the input.
struct SystemInput {
  std::bitset<256> down;
  std::optional<ScreenPoint> cursor;
};

// Buttons 1, 2 and 4 are the mouse hook's; the side buttons 5 and 6 reach neither handler; the rest are
// the keyboard hook's.
std::bitset<256> KeyMask() {
  std::bitset<256> keys;
  keys.set();
  for (std::size_t vk : {1, 2, 4, 5, 6}) keys[vk] = false;
  return keys;
}
std::bitset<256> ButtonMask() { return std::bitset<256>().set(1).set(2).set(4); }

}  // namespace

class RecorderEngine {
 public:
  RecorderEngine(Platform& platform, RecordingSink& sink, std::function<WindowHandle()> mainWindow)
      : platform_(platform), sink_(sink), mainWindow_(std::move(mainWindow)), input_(platform.input) {}
  ~RecorderEngine() { RemoveHooks(); }
  RecorderEngine(const RecorderEngine&) = delete;
  RecorderEngine& operator=(const RecorderEngine&) = delete;

  void Start(const RecordingKeys& keys, const RecordingOptions& options) {
    keys_ = keys;
    options_ = options;
    state_.ignoredKey = keys.ignoredKey;
    if (!recording_) {
      // The recording's hooks take over from a watch: the state they feed starts afresh.
      if (watching_) StopWatchingKeys();
      InstallHooks();
      recording_ = true;
    }
    if (options.time) state_.lastLineTime = platform_.clock.CounterNow();
  }

  void WatchKeys(const RecordingKeys& keys) {
    if (recording_) return;
    keys_ = keys;
    state_.ignoredKey = keys.ignoredKey;
    if (watching_) return;
    InstallHooks();
    watching_ = true;
  }

  void StopWatchingKeys() {
    if (!watching_) return;
    RemoveHooks();
    watching_ = false;
  }

  bool WatchingKeys() const { return watching_; }

  void End() {
    RemoveHooks();
    recording_ = false;
    Flush();
  }

  bool Recording() const { return recording_; }

  void SetOptions(const RecordingOptions& options) {
    // Timing switched on counts from now, not from a line long before.
    if (recording_ && options.time && !options_.time) state_.lastLineTime = platform_.clock.CounterNow();
    options_ = options;
  }

  void OnPollTick(const RapidFireSteps& rapidFire) {
    if (recording_ || watching_) WatchHooks();
    const PollTickContext context{.windows = platform_.windows,
                                  .input = platform_.input,
                                  .clock = platform_.clock,
                                  .keys = input_,
                                  .state = state_,
                                  .lines = lines_,
                                  .options = options_,
                                  .recordingKeys = keys_,
                                  .mainWindow = mainWindow_ ? mainWindow_() : 0};
    RunPollTick(context, rapidFire);
    input_.EndTick();
    Flush();
  }

  bool IsKeyDown(std::uint16_t vk) const { return input_.IsDown(vk); }

  void ForgetPresses() { input_.EndTick(); }

  std::string KeyLineTextOf(std::uint16_t vk) const {
    const std::optional<HeldKey> held = HeldKeyOf(vk);
    if (!held || !IsMouseButton(*held)) return KeyLineText(vk);
    const ScreenPoint cursor = platform_.input.CursorPosition().value_or(ScreenPoint{});
    return KeyLineText(vk, RecordedPoint(platform_.windows, cursor, options_.clientCoordinates));
  }

 private:
  void InstallHooks() {
    mouseHooked_ = InstallMouseHook();
    keyboardHooked_ = InstallKeyboardHook();
    lastSeen_ = ReadSystemInput();
    keyboardSawEvent_ = false;
    mouseSawEvent_ = false;
    keyboardSilent_ = false;
    mouseSilent_ = false;
  }

  bool InstallKeyboardHook() {
    const bool installed = platform_.hooks.InstallKeyboardHook(
        [this](const KeyHookEvent& event) noexcept { return OnKey(event); });
    if (installed) {
      input_.ConnectKeyboard();
    } else {
      input_.DisconnectKeyboard();
    }
    return installed;
  }

  bool InstallMouseHook() {
    const bool installed = platform_.hooks.InstallMouseHook(
        [this](const MouseHookEvent& event) noexcept { return OnMouse(event); });
    if (installed) {
      input_.ConnectMouse();
    } else {
      input_.DisconnectMouse();
    }
    return installed;
  }

  // Removes only the hooks this object installed, the mouse hook first.
  void RemoveHooks() {
    if (mouseHooked_) platform_.hooks.RemoveMouseHook();
    if (keyboardHooked_) platform_.hooks.RemoveKeyboardHook();
    mouseHooked_ = false;
    keyboardHooked_ = false;
    input_.DisconnectMouse();
    input_.DisconnectKeyboard();
  }

  HookVerdict OnKey(const KeyHookEvent& event) noexcept {
    keyboardSawEvent_ = true;
    if (!recording_) {
      input_.OnKey(event);
      return HookVerdict::kPass;
    }
    const HookVerdict verdict = KeyboardHookProc(event, state_, keys_);
    if (verdict == HookVerdict::kPass) input_.OnKey(event);
    return verdict;
  }

  // Only makes and queues the line: a hook that takes long is removed by the system without a word.
  HookVerdict OnMouse(const MouseHookEvent& event) noexcept {
    mouseSawEvent_ = true;
    input_.OnMouse(event);
    if (!recording_) return HookVerdict::kPass;
    try {
      const MouseHookOutcome outcome = MouseHookProc(event, state_, options_, platform_.windows);
      if (!outcome.line.empty()) {
        if (options_.time) {
          lines_.AddWait(state_.lastLineTime, platform_.clock.CounterNow(),
                         platform_.clock.CounterFrequency());
        }
        lines_.Add(outcome.line);
      }
      return outcome.verdict;
    } catch (...) {
      // The line is lost; the event must go on all the same.
      return HookVerdict::kPass;
    }
  }

  SystemInput ReadSystemInput() {
    SystemInput input;
    for (std::uint16_t vk = 0; vk < input.down.size(); ++vk) {
      input.down[vk] = platform_.input.IsKeyDownNow(vk);
    }
    input.cursor = platform_.input.CursorPosition();
    return input;
  }

  // The system removes a low-level hook whose handler was too slow once, and says nothing: a hook that saw
  // no event since the last tick while what it watches changed is put back.
  void WatchHooks() {
    static const std::bitset<256> keyMask = KeyMask();
    static const std::bitset<256> buttonMask = ButtonMask();
    const SystemInput now = ReadSystemInput();
    const std::bitset<256> changed = now.down ^ lastSeen_.down;
    if (ToBePutBack(keyboardHooked_, keyboardSawEvent_, (changed & keyMask).any(), keyboardSilent_)) {
      platform_.hooks.RemoveKeyboardHook();
      keyboardHooked_ = InstallKeyboardHook();
    }
    if (ToBePutBack(mouseHooked_, mouseSawEvent_,
                    (changed & buttonMask).any() || now.cursor != lastSeen_.cursor, mouseSilent_)) {
      platform_.hooks.RemoveMouseHook();
      mouseHooked_ = InstallMouseHook();
    }
    lastSeen_ = now;
    keyboardSawEvent_ = false;
    mouseSawEvent_ = false;
  }

  // A recording's hook is put back at the first tick without an event for a change. A watch's waits a
  // second silent tick: a rapid-fire mode's own pauses hold the hook's calls back until after the tick, which
  // then finds the change without them, and a hook put back meanwhile would lose them.
  bool ToBePutBack(bool hooked, bool sawEvent, bool changed, bool& silentSinceChange) const {
    if (!hooked || sawEvent) {
      silentSinceChange = false;
      return false;
    }
    if (recording_) return changed;
    if (silentSinceChange) {
      silentSinceChange = false;
      return true;
    }
    silentSinceChange = changed;
    return false;
  }

  void Flush() {
    if (lines_.Empty()) return;
    sink_.AppendRecordedText(lines_.Take());
  }

  Platform& platform_;
  RecordingSink& sink_;
  std::function<WindowHandle()> mainWindow_;
  RecorderState state_;
  UserInputState input_;
  RecordedLines lines_;
  RecordingOptions options_;
  RecordingKeys keys_;
  bool recording_ = false;
  // The hooks feed the key state for a rapid-fire mode's poll.
  bool watching_ = false;
  bool keyboardHooked_ = false;
  bool mouseHooked_ = false;
  bool keyboardSawEvent_ = false;
  bool mouseSawEvent_ = false;
  // A change came at an earlier tick, and the hook has seen no event since.
  bool keyboardSilent_ = false;
  bool mouseSilent_ = false;
  SystemInput lastSeen_;
};

Recorder::Recorder(Platform& platform, RecordingSink& sink, std::function<WindowHandle()> mainWindow)
    : engine_(std::make_unique<RecorderEngine>(platform, sink, std::move(mainWindow))) {}

Recorder::~Recorder() = default;

void Recorder::Start(const RecordingKeys& keys, const RecordingOptions& options) {
  engine_->Start(keys, options);
}

void Recorder::End() { engine_->End(); }

bool Recorder::Recording() const { return engine_->Recording(); }

void Recorder::SetOptions(const RecordingOptions& options) { engine_->SetOptions(options); }

void Recorder::WatchKeys(const RecordingKeys& keys) { engine_->WatchKeys(keys); }

void Recorder::StopWatchingKeys() { engine_->StopWatchingKeys(); }

bool Recorder::WatchingKeys() const { return engine_->WatchingKeys(); }

void Recorder::OnPollTick(const RapidFireSteps& rapidFire) { engine_->OnPollTick(rapidFire); }

bool Recorder::IsKeyDown(std::uint16_t vk) const { return engine_->IsKeyDown(vk); }

void Recorder::ForgetPresses() { engine_->ForgetPresses(); }

std::string Recorder::KeyLineTextOf(std::uint16_t vk) const { return engine_->KeyLineTextOf(vk); }

}  // namespace tapwright
