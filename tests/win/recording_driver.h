#pragma once
#include <windows.h>

#include <string>
#include <vector>

#include "notepad_session.h"
#include "tapwright_session.h"

namespace tapwright::testing {

// How long a key is held by default: long enough for the 50 ms poll to see it down.
inline constexpr int kStrokeHoldMs = 80;
inline constexpr int kStrokeGapMs = 200;

// xdotool actions: a key held holdMs, then nothing until gapMs after its press.
std::wstring Stroke(const std::wstring& key, int gapMs = kStrokeGapMs, int holdMs = kStrokeHoldMs);
std::wstring MoveTo(POINT point);
// "x,y", as recorded lines write a point.
std::string PointText(POINT point);
// The lines of an editor text, split at CR LF; a text that begins with CR LF gives an empty first line.
std::vector<std::string> SplitLines(const std::string& text);
// A line the player takes for a wait: digits only, at least two of them.
bool IsWaitLine(const std::string& line);

// A user recording with Tapwright: a copy of the program and Wine's notepad apart on the screen, F11
// pressed in notepad to start and to end, and xdotool's keys and pointer in between. Each step says in
// failure() why it did not work.
class RecordingDriver {
 public:
  RecordingDriver(const std::wstring& tapwrightExe, std::wstring xdotool);

  // Starts Tapwright with this setting.ini beside it, places both windows and puts notepad in front.
  bool Start(const std::string& settings);
  // F11 in notepad, and the time until the poll runs.
  bool StartRecording();
  // These actions, then F11 once the last key has had its poll; waits for the recording to end.
  bool FinishRecording(const std::wstring& actions, DWORD actionsMs);
  // Empties notepad and presses Pause in it; the playback then runs.
  bool PlayIntoNotepad();
  bool WaitForPlaybackEnd(DWORD timeoutMs);

  // What xdotool does in notepad, the X focus given to it first; it runs on its own.
  bool InNotepad(const std::wstring& actions);
  bool PressInNotepad(const std::wstring& keys);
  std::vector<std::string> EditorLines() const;
  // A point of notepad's text box on the screen.
  POINT OnNotepadText(int x, int y) const;

  NotepadSession& notepad() { return notepad_; }
  TapwrightSession& tapwright() { return tapwright_; }
  const std::string& failure() const { return failure_; }

 private:
  bool Fail(std::string why);

  NotepadSession notepad_;
  TapwrightSession tapwright_;
  std::wstring xdotool_;
  std::string failure_;
};

}  // namespace tapwright::testing
