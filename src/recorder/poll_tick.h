#pragma once
#include "platform/window_system.h"
#include "recorder/recorded_lines.h"
#include "recorder/recorder.h"
#include "recorder/recorder_state.h"

namespace tapwright {

// What one tick of the poll reads and changes.
struct PollTickContext {
  WindowSystem& windows;
  RecorderState& state;
  RecordedLines& lines;
  const RecordingOptions& options;
  // Its own activation is never recorded.
  WindowHandle mainWindow = 0;
};

// One tick of the 50 ms poll during a recording: the active-window check, whose line is queued after the
// lines of the events before it.
void RunRecordingTick(const PollTickContext& context);

}  // namespace tapwright
