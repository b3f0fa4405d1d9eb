#pragma once
#include <string>
#include <vector>

#include "input/user_key_state.h"
#include "platform/input_hooks.h"
#include "platform/window_system.h"
#include "recorder/recorder.h"
#include "recorder/recorder_state.h"

namespace tapwright {

// What the recording's key and button lines read and change.
struct RecordingContext {
  RecorderState& state;
  const RecordingOptions& options;
  const RecordingKeys& keys;
  WindowSystem& windows;
  // Clicks on its windows and those of its process are never recorded.
  WindowHandle mainWindow = 0;
};

// The line of one of the user's key events: a key's line at its press ("A", "F5", "Esc"), which the player
// types as a whole stroke; a modifier's Down line at its press and its Up line at its release ("LShift
// Down", "LShift Up"). "" for an auto-repeat, for the release of any other key, for a key without a line and
// for the keys a recording leaves out (the record key, the move and click keys).
std::string KeyEventLine(const KeyHookEvent& event, const RecordingContext& context);

// The line of one of the user's button events: its Down line at a press while clicks are recorded (the
// option, or the click key held), its Up line at the release of a button whose Down line was written; at the
// event's point, in the client coordinates of the window in front with that option ("LMouse Down (320,240)",
// "RMouCl Up (-3,12)"). A press on a window of the program (the Record button that stops the recording, its
// menus and dialogs) gives no line, and neither does its release. "" for moves and the wheel.
std::string ButtonEventLine(const MouseHookEvent& event, const RecordingContext& context);

// At the start of a recording: the Up lines of the modifiers and buttons a recording before left down and
// the user has let go of since, and the Down lines of those the user holds now that this one records, in
// the order of the held marks. Buttons at the cursor.
std::vector<std::string> HeldKeyLinesAtStart(const UserKeyState& user, ScreenPoint cursor,
                                             const RecordingContext& context);

// The Up lines, at the cursor, of the buttons whose Down line was written, once clicks are no longer
// recorded (the click key let go of, the option turned off).
std::vector<std::string> ButtonUpLinesWhenUnrecorded(ScreenPoint cursor, const RecordingContext& context);

// The press lies on a window of the program's own process: the main window, its menus, its dialogs.
bool IsOnTheProgram(WindowSystem& windows, WindowHandle mainWindow, ScreenPoint point);

}  // namespace tapwright
