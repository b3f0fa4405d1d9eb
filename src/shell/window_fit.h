#pragma once
#include <cstdint>
#include <optional>
#include <span>

#include "platform/window_system.h"
#include "settings/form_position.h"
#include "shell/main_layout.h"

namespace tapwright {

// The smallest outer size the main window is restored at, in twips: both panes at their narrowest beside
// the splitter, and the height below which the tree no longer grows with the window. A saved size below it
// (a window once dragged down to its caption, a value edited by hand) opens at the default size instead.
inline constexpr std::int32_t kMinimumRestoredWidth = 2 * kMinimumPaneWidth + kSplitterWidth;
inline constexpr std::int32_t kMinimumRestoredHeight = kTreeResizeMinimumHeight;

// One display, in screen pixels: all of it, and the part windows may use (without the taskbar).
struct MonitorArea {
  WindowRect bounds;
  WindowRect work;
};

// The rectangle moved, and then shrunk where it is larger, so that it lies wholly inside the work area of
// the monitor it overlaps most, or of the nearest one when it overlaps none (a monitor that is gone). Kept
// as it is without monitors.
WindowRect FitIntoNearestWorkArea(const WindowRect& rect, std::span<const MonitorArea> monitors);

// The saved geometry with a size below the minimum replaced by the default size.
FormPosition UsableFormPosition(FormPosition saved);

// Where the main window's normal state opens, in screen pixels at this display scale: the geometry fitted
// into the monitors' work areas.
WindowRect RestoredWindowRect(const FormPosition& usable, std::uint32_t dpi,
                              std::span<const MonitorArea> monitors);

// The window's geometry for the exit to save, from its outer rectangle in pixels. Each value that still
// gives the pixels it gave when the window was restored is saved as it was read: twips do not go through
// pixels and back unchanged (5000 twips are 333 pixels at 96 dpi, which are 4995 twips), and a size nobody
// changed must not shrink at every exit. restored is what UsableFormPosition gave at the start.
FormPosition PositionToSave(FormWindowState state, const WindowRect& pixels, std::uint32_t dpi,
                            const std::optional<FormPosition>& restored);

}  // namespace tapwright
