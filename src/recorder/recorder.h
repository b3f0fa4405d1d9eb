#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "input/input_chain.h"
#include "platform/platform.h"

namespace tapwright {

// The Option menu's marks that decide what a recording takes.
struct RecordingOptions {
  // Item 0: mouse buttons (and the wheel).
  bool clicks = false;
  // Item 1: mouse movement.
  bool moves = false;
  // Item 2: button and movement points in the client coordinates of the window in front.
  bool clientCoordinates = false;
  // Item 3: a window line when another window comes to the front.
  bool activeWindow = false;
  // Item 4: wait lines between recorded lines.
  bool time = false;
};

// What a recording needs of the settings at its start.
struct RecordingKeys {
  // The record hotkey's key when it has no modifiers: never recorded. 0 for none.
  std::uint16_t ignoredKey = 0;
  // Held, they record movement (RecKeyMouse) or clicks (RecKeyClick) whatever the options say. 0 for none.
  std::uint16_t moveKey = 0;
  std::uint16_t clickKey = 0;
};

// Where recorded lines go: the end of the editor, as one undoable insertion per batch.
class RecordingSink {
 public:
  virtual ~RecordingSink() = default;
  // text is one or more lines, each preceded by CR LF.
  virtual void AppendRecordedText(std::string_view text) = 0;
};

class RecorderEngine;

// The recorder: its handler on the input chain, which turns the user's events into lines in the order they
// came (keys, buttons, movement, the wheel, and the waits between them by the events' times), the poll tick
// that adds the window lines and hands the lines to the editor, and, for the rapid-fire modes, the poll of
// the keys. Its state (held keys and buttons, the last window) lasts as long as the object, across
// recordings.
class Recorder {
 public:
  // mainWindow: the program's main window, whose clicks and activation are never recorded.
  Recorder(Platform& platform, InputChain& chain, RecordingSink& sink,
           std::function<WindowHandle()> mainWindow);
  ~Recorder();
  Recorder(const Recorder&) = delete;
  Recorder& operator=(const Recorder&) = delete;

  // Takes its place on the input chain, which installs the mouse hook, then the keyboard hook, and starts
  // timing from now when time recording is on. A hook the system refuses is left out; the recording goes on
  // without it. The modifiers and buttons held now give their Down lines.
  void Start(const RecordingKeys& keys, const RecordingOptions& options);
  // Leaves the chain, which removes the hooks no one else needs, and appends every line still queued.
  void End();
  bool Recording() const;
  // The options may change while a recording runs.
  void SetOptions(const RecordingOptions& options);

  // One tick of the 50 ms poll during a recording: the active-window check, then every queued line goes to
  // the sink in the order of events.
  void OnPollTick();

 private:
  std::unique_ptr<RecorderEngine> engine_;
};

}  // namespace tapwright
