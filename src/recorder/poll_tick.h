#pragma once
#include "platform/input_device.h"
#include "platform/window_system.h"
#include "recorder/polled_keys.h"
#include "recorder/recorded_lines.h"
#include "recorder/recorder.h"
#include "recorder/recorder_state.h"

namespace tapwright {

// What one tick of the poll reads and changes.
struct PollTickContext {
  WindowSystem& windows;
  InputDevice& input;
  const PolledKeys& keys;
  RecorderState& state;
  RecordedLines& lines;
  const RecordingOptions& options;
  const RecordingKeys& recordingKeys;
  // Clicks on the program's windows and its own activation are never recorded.
  WindowHandle mainWindow = 0;
};

// One tick of the 50 ms poll during a recording: the active-window check, whose line is queued after the
// lines of the events before it.
void RunRecordingTick(const PollTickContext& context);

// One tick of the 50 ms poll during a rapid-fire mode: rapid fire's checks, the key mode's capture of the
// highest key that gives a line, unless the left button went down on the program's windows, then the
// active-window check. Lines are queued, not written.
void RunRapidFireTick(const PollTickContext& context, const RapidFireSteps& rapidFire);

}  // namespace tapwright
