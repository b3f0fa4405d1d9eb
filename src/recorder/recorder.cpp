#include "recorder/recorder.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "recorder/event_lines.h"
#include "recorder/hook_handlers.h"
#include "recorder/poll_tick.h"
#include "recorder/recorded_lines.h"
#include "recorder/recorded_point.h"
#include "recorder/recorder_state.h"
#include "script/key_line_text.h"

namespace tapwright {
class RecorderEngine {
 public:
  RecorderEngine(Platform& platform, InputChain& chain, RecordingSink& sink,
                 std::function<WindowHandle()> mainWindow)
      : platform_(platform), chain_(chain), sink_(sink), mainWindow_(std::move(mainWindow)) {}
  ~RecorderEngine() {
    if (recording_) chain_.Detach(InputStage::kRecording);
  }
  RecorderEngine(const RecorderEngine&) = delete;
  RecorderEngine& operator=(const RecorderEngine&) = delete;

  void Start(const RecordingKeys& keys, const RecordingOptions& options) {
    keys_ = keys;
    options_ = options;
    state_.ignoredKey = keys.ignoredKey;
    const std::int64_t now = platform_.clock.CounterNow();
    if (options.time) state_.lastLineTime = now;
    if (recording_) return;
    mainWindowHandle_ = MainWindow();
    chain_.Attach(InputStage::kRecording,
                  {.onKey = [this](const KeyHookEvent& event) { return OnKey(event); },
                   .onMouse = [this](const MouseHookEvent& event) { return OnMouse(event); }});
    recording_ = true;
    Queue(HeldKeyLinesAtStart(chain_.User(), Cursor(), Context()), now);
  }

  void End() {
    chain_.Detach(InputStage::kRecording);
    recording_ = false;
    Flush();
  }

  bool Recording() const { return recording_; }

  void SetOptions(const RecordingOptions& options) {
    const std::int64_t now = platform_.clock.CounterNow();
    // Timing switched on counts from now, not from a line long before.
    if (recording_ && options.time && !options_.time) state_.lastLineTime = now;
    options_ = options;
    if (recording_) Queue(ButtonUpLinesWhenUnrecorded(Cursor(), Context()), now);
  }

  void OnPollTick() {
    const PollTickContext context{.windows = platform_.windows,
                                  .state = state_,
                                  .lines = lines_,
                                  .options = options_,
                                  .mainWindow = MainWindow()};
    RunRecordingTick(context);
    Flush();
  }

 private:
  WindowHandle MainWindow() const { return mainWindow_ ? mainWindow_() : 0; }
  ScreenPoint Cursor() const { return platform_.input.CursorPosition().value_or(ScreenPoint{}); }
  RecordingContext Context() {
    return {.state = state_,
            .options = options_,
            .keys = keys_,
            .windows = platform_.windows,
            .mainWindow = mainWindowHandle_};
  }

  // Only makes and queues the lines: a hook that takes long is removed by the system without a word.
  HookVerdict OnKey(const KeyHookEvent& event) {
    const bool clickKeyWasHeld = state_.clickKeyHeld;
    if (KeyboardHookProc(event, state_, keys_) == HookVerdict::kSwallow) return HookVerdict::kSwallow;
    const RecordingContext context = Context();
    if (clickKeyWasHeld && !state_.clickKeyHeld) {
      Queue(ButtonUpLinesWhenUnrecorded(Cursor(), context), event.timestamp);
    }
    Queue(KeyEventLine(event, context), event.timestamp);
    return HookVerdict::kPass;
  }

  HookVerdict OnMouse(const MouseHookEvent& event) {
    std::string line = MouseHookProc(event, state_, options_, platform_.windows).line;
    if (line.empty()) line = ButtonEventLine(event, Context());
    Queue(line, event.timestamp);
    return HookVerdict::kPass;
  }

  // With time recording, the wait since the last line's event goes first.
  void Queue(const std::string& line, std::int64_t at) {
    if (line.empty()) return;
    if (options_.time) lines_.AddWait(state_.lastLineTime, at, platform_.clock.CounterFrequency());
    lines_.Add(line);
  }

  void Queue(const std::vector<std::string>& lines, std::int64_t at) {
    for (const std::string& line : lines) Queue(line, at);
  }

  void Flush() {
    if (lines_.Empty()) return;
    sink_.AppendRecordedText(lines_.Take());
  }

  Platform& platform_;
  InputChain& chain_;
  RecordingSink& sink_;
  std::function<WindowHandle()> mainWindow_;
  // The main window while a recording runs, for the handlers, which run inside the hooks.
  WindowHandle mainWindowHandle_ = 0;
  RecorderState state_;
  RecordedLines lines_;
  RecordingOptions options_;
  RecordingKeys keys_;
  bool recording_ = false;
};

Recorder::Recorder(Platform& platform, InputChain& chain, RecordingSink& sink,
                   std::function<WindowHandle()> mainWindow)
    : engine_(std::make_unique<RecorderEngine>(platform, chain, sink, std::move(mainWindow))) {}

Recorder::~Recorder() = default;

void Recorder::Start(const RecordingKeys& keys, const RecordingOptions& options) {
  engine_->Start(keys, options);
}

void Recorder::End() { engine_->End(); }

bool Recorder::Recording() const { return engine_->Recording(); }

void Recorder::SetOptions(const RecordingOptions& options) { engine_->SetOptions(options); }

void Recorder::OnPollTick() { engine_->OnPollTick(); }

}  // namespace tapwright
