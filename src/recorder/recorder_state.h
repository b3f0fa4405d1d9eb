#pragma once
#include <array>
#include <cstdint>

#include "platform/window_handle.h"
#include "script/key_line_text.h"

namespace tapwright {

// What the recording's handlers and its tick remember between their calls. Only ignoredKey and lastLineTime
// are set anew when a recording starts: a key or button still held when one recording ended gives its Up
// line in the next once it is let go, and a window already recorded is not recorded again.
struct RecorderState {
  // A Down line was written for the held key or button (by HeldKey) and its Up line was not.
  std::array<bool, kHeldKeyCount> keyHeld{};
  // The window in front when the active-window check last ran.
  WindowHandle lastRecordedWindow = 0;
  // The move key and the click key are held (the keyboard hook sets and clears them).
  bool moveKeyHeld = false;
  bool clickKeyHeld = false;
  // Never recorded: the record hotkey's key when it has no modifiers.
  std::uint16_t ignoredKey = 0;
  // The high-resolution counter at the event of the last line that could carry a wait, or at the start.
  std::int64_t lastLineTime = 0;
};

}  // namespace tapwright
