#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/window_icon.h"

namespace tapwright {

// How the window flashes, as FlashWindowEx's flags: the taskbar button once, or title and button until the
// window comes forward.
enum class FlashKind : std::uint32_t { kTaskbarButton = 2, kAllUntilForeground = 15 };

// What a playback needs of the main window.
class PlaybackWindow {
 public:
  virtual ~PlaybackWindow() = default;
  // The editor's text, read afresh each call: the user may edit it while a playback is paused.
  virtual std::string EditorText() = 0;
  // The text of the repeat-count box "ﾙｰﾌﾟ".
  virtual std::string RepeatCountText() = 0;
  // Disables the main buttons and the macro tree and makes the editor and the repeat-count box read-only,
  // or gives them back.
  virtual void SetControlsLocked(bool locked) = 0;
  virtual void SetTitle(std::string_view title) = 0;
  // Also copies the icon to the notification area.
  virtual void SetIcon(WindowIcon icon) = 0;
  // The option "常に手前に表示(&F)".
  virtual bool KeepOnTopChecked() = 0;
  // FlashWindowEx on the main window, timeout 0.
  virtual void Flash(FlashKind kind, std::uint32_t count) = 0;
  virtual void Beep() = 0;
  // A message box with an OK button only and the application's title.
  virtual void ShowEndMessage(std::string_view text) = 0;
  // Focuses the editor and selects the 0-based line with its line break.
  virtual void SelectEditorLine(std::int32_t line) = 0;
  // What the status bar says of the playback until the next one starts: why it played nothing, or why its
  // input may not arrive; "" says nothing.
  virtual void ShowPlaybackNotice(std::string_view text) = 0;
};

}  // namespace tapwright
