#pragma once
#include "platform/clock.h"
#include "platform/input_device.h"
#include "platform/window_system.h"
#include "recorder/recorded_lines.h"
#include "recorder/recorder.h"
#include "recorder/recorder_state.h"
#include "recorder/user_input_state.h"

namespace tapwright {

// What one tick of the poll reads and changes.
struct PollTickContext {
  WindowSystem& windows;
  InputDevice& input;
  Clock& clock;
  const UserInputState& keys;
  RecorderState& state;
  RecordedLines& lines;
  const RecordingOptions& options;
  const RecordingKeys& recordingKeys;
  // Clicks while it is active and its own activation are never recorded.
  WindowHandle mainWindow = 0;
};

// One tick of the 50 ms poll: rapid fire's checks, then at most one key or button line (the highest key
// that gives one, else the release of one held key or button, lowest first), unless the left button went
// down on the main window or a rapid-fire mode is on, then the active-window check. Lines are queued, not
// written.
void RunPollTick(const PollTickContext& context, const RapidFireSteps& rapidFire);

}  // namespace tapwright
