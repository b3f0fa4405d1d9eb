/*
 * Plays the user's part from outside: small helpers build xdotool arguments and take editor text
 * apart, and the driver sends those arguments through notepad while it polls Tapwright's button
 * labels and window title to learn how far it has got. Start comes first, because the other steps
 * need both windows open and placed; FinishRecording then follows StartRecording, and
 * WaitForPlaybackEnd follows PlayIntoNotepad. A step that gives up stores its reason in failure_
 * and returns false, while the two plain xdotool calls only pass on the launcher's result.
 */
#include "recording_driver.h"

#include <utility>

#include "platform/win32/wide_text.h"
#include "temp_folder.h"
#include "wait_until.h"
#include "xdotool.h"

namespace tapwright::testing {
namespace {

// Where the two windows sit, apart, so that the pointer over notepad is never over Tapwright.
constexpr RECT kNotepadRect{20, 20, 660, 420};
constexpr POINT kTapwrightAt{700, 460};
// From F11 to the first poll: the program's own settle time of 500 ms, and some.
constexpr DWORD kRecordingStartMs = 1000;
constexpr DWORD kReactionMs = 5000;

// Dividing by 1000.0 keeps the fraction: 80 becomes "0.080000", where an integer division would
// give 0.
std::wstring Seconds(int ms) { return std::to_wstring(ms / 1000.0); }

}  // namespace

// The gap counts from the press, so the second sleep is what the hold leaves of it: 200 and 80
// give sleeps of 0.08 and 0.12. gapMs must not be less than holdMs. The space at the end lets
// strokes be joined with +.
std::wstring Stroke(const std::wstring& key, int gapMs, int holdMs) {
  return L"keydown " + key + L" sleep " + Seconds(holdMs) + L" keyup " + key + L" sleep " +
         Seconds(gapMs - holdMs) + L" ";
}

std::wstring MoveTo(POINT point) {
  return L"mousemove " + std::to_wstring(point.x) + L" " + std::to_wstring(point.y) + L" ";
}

std::string PointText(POINT point) { return std::to_string(point.x) + "," + std::to_string(point.y); }

std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2) {
    lines.push_back(text.substr(start, end - start));
  }
  // What follows the last CR LF is a line too, so an empty text gives one empty line.
  lines.push_back(text.substr(start));
  return lines;
}

// The length check also keeps out the empty line, in which no other character would be found
// either.
bool IsWaitLine(const std::string& line) {
  return line.size() >= 2 && line.find_first_not_of("0123456789") == std::string::npos;
}

RecordingDriver::RecordingDriver(const std::wstring& tapwrightExe, std::wstring xdotool)
    : tapwright_(tapwrightExe), xdotool_(std::move(xdotool)) {}

bool RecordingDriver::Fail(std::string why) {
  failure_ = std::move(why);
  return false;
}

bool RecordingDriver::Start(const std::string& settings) {
  if (!notepad_.ready()) return Fail("notepad did not start");
  // The settings are written first, and the program starts only if that worked.
  if (!WriteFileBytes(tapwright_.ProgramFile("setting.ini"), settings) || !tapwright_.Start({})) {
    return Fail("Tapwright did not start: error " + std::to_string(tapwright_.StartError()));
  }
  const HWND main = tapwright_.WaitForVisibleMainWindow();
  if (main == nullptr) return Fail("Tapwright showed no main window");
  SetWindowPos(main, nullptr, kTapwrightAt.x, kTapwrightAt.y, 0, 0,
               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  SetWindowPos(notepad_.window(), nullptr, kNotepadRect.left, kNotepadRect.top,
               kNotepadRect.right - kNotepadRect.left, kNotepadRect.bottom - kNotepadRect.top,
               SWP_NOZORDER | SWP_NOACTIVATE);
  if (!notepad_.Focus()) return Fail("notepad did not come to the front");
  // Start-up registers the hotkeys after the window shows.
  Sleep(1000);
  return true;
}

bool RecordingDriver::StartRecording() {
  if (!PressInNotepad(L"F11")) return Fail("xdotool did not start");
  // The button's label is the sign that the recording runs; FinishRecording waits for the other
  // label in the same way.
  if (!WaitUntil([&] { return tapwright_.Button(L"終了") != nullptr; }, kReactionMs)) {
    return Fail("F11 started no recording");
  }
  Sleep(kRecordingStartMs);
  return true;
}

bool RecordingDriver::FinishRecording(const std::wstring& actions, DWORD actionsMs) {
  // The actions must be empty or end in a space, as "sleep" is joined straight on.
  if (!InNotepad(actions + L"sleep 0.3 key F11")) return Fail("xdotool did not start");
  // xdotool is still working through the actions when this wait begins, so their length is added
  // to the limit.
  if (!WaitUntil([&] { return tapwright_.Button(L"記録") != nullptr; }, actionsMs + kReactionMs)) {
    return Fail("F11 did not end the recording");
  }
  return true;
}

bool RecordingDriver::PlayIntoNotepad() {
  notepad_.Clear();
  if (!notepad_.Focus()) return Fail("notepad did not come to the front");
  // The foreground tracker looks every 250 ms for the window the user works in.
  Sleep(1000);
  if (!PressInNotepad(L"Pause")) return Fail("xdotool did not start");
  if (!WaitUntil([&] { return WindowText(tapwright_.MainWindow()) != L"Tapwright"; }, kReactionMs)) {
    return Fail("Pause started no playback");
  }
  return true;
}

bool RecordingDriver::WaitForPlaybackEnd(DWORD timeoutMs) {
  if (WaitUntil([&] { return WindowText(tapwright_.MainWindow()) == L"Tapwright"; }, timeoutMs)) return true;
  return Fail("the playback did not end");
}

bool RecordingDriver::InNotepad(const std::wstring& actions) {
  return StartXdotool(xdotool_,
                      L"search --onlyvisible --classname notepad.exe windowfocus --sync " + actions);
}

bool RecordingDriver::PressInNotepad(const std::wstring& keys) {
  // Without the qualifier the name would find this member and not the free function.
  return testing::PressInNotepad(xdotool_, keys);
}

std::vector<std::string> RecordingDriver::EditorLines() const {
  return SplitLines(WideToUtf8(tapwright_.EditorText()));
}

// Ask only after Start has placed notepad, as a point taken earlier would not move with the
// window.
POINT RecordingDriver::OnNotepadText(int x, int y) const {
  POINT point{x, y};
  ClientToScreen(notepad_.edit(), &point);
  return point;
}

}  // namespace tapwright::testing
