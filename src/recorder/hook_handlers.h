#pragma once
#include <string>

#include "platform/input_hooks.h"
#include "platform/window_system.h"
#include "recorder/recorder.h"
#include "recorder/recorder_state.h"

namespace tapwright {

// The hold keys of a recording: a press of the move key or the click key marks it held and is taken away
// from the programs; its release clears the mark and goes on. An Alt key arrives as a system key, so of the
// system keys only an Alt key is taken. The program's own input passes untouched.
HookVerdict KeyboardHookProc(const KeyHookEvent& event, RecorderState& state,
                             const RecordingKeys& keys) noexcept;

struct MouseHookOutcome {
  HookVerdict verdict = HookVerdict::kPass;
  // "" when the event gives no line.
  std::string line;
};

// The movement and wheel lines of a recording: the line of a movement ("MousePos(640,480)",
// "MouClPos(-3,12)") while movement is recorded or the move key is held, or of a wheel turn ("Wheel -120")
// while clicks are recorded. The point is the event's: the hook runs before the cursor moves there. Every
// event passes.
MouseHookOutcome MouseHookProc(const MouseHookEvent& event, const RecorderState& state,
                               const RecordingOptions& options, WindowSystem& windows);

}  // namespace tapwright
