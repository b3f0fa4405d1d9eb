/*
 * Answers questions about windows, and switches the foreground, through a WindowSystem the caller
 * passes in; nothing is kept between calls. A screen point is resolved in two stages: the system
 * names a window, then a bounded walk over the siblings after it looks for a smaller one covering
 * the same point.
 */
#include "platform/window_helpers.h"

namespace tapwright {
namespace {

constexpr std::size_t kTextBufferUnits = 1024;
// Guards the walks over the window tree against a tree that changes under them.
constexpr int kMaxWalk = 65536;

}  // namespace

std::string GetWindowClass(WindowSystem& windows, WindowHandle window) { return windows.ClassOf(window); }

std::string GetControlText(WindowSystem& windows, WindowHandle window) {
  return windows.TextOf(window, kTextBufferUnits);
}

WindowHandle GetRootWindow(WindowSystem& windows, WindowHandle window) {
  for (int i = 0; i < kMaxWalk; ++i) {
    const WindowHandle parent = windows.ParentOf(window);
    // A window that is already gone also reports parent 0, so it comes back as its own root.
    if (parent == 0) return window;
    window = parent;
  }
  return window;
}

WindowHandle WindowAtPoint(WindowSystem& windows, ScreenPoint point) {
  const WindowHandle under = windows.AtPoint(point);
  if (under == 0) return 0;
  return SmallestSiblingAt(windows, under, point);
}

WindowHandle SmallestSiblingAt(WindowSystem& windows, WindowHandle best, ScreenPoint point) {
  const std::optional<WindowRect> bestRect = windows.RectOf(best);
  const WindowHandle parent = windows.ParentOf(best);
  if (!bestRect || parent == 0) return best;
  std::int64_t bestArea = bestRect->Area();
  WindowHandle sibling = windows.NextSibling(best);
  for (int i = 0; sibling != 0 && i < kMaxWalk; ++i, sibling = windows.NextSibling(sibling)) {
    const std::optional<WindowRect> rect = windows.RectOf(sibling);
    // A sibling can change parent during the walk; it is then passed over, though the walk
    // continues from it.
    if (!rect || windows.ParentOf(sibling) != parent || !rect->Contains(point)) continue;
    // Strictly smaller, so a tie keeps the earlier window: an 80 by 20 edit (1600) beats a 200 by
    // 100 box (20000).
    if (rect->Area() < bestArea) {
      best = sibling;
      bestArea = rect->Area();
    }
  }
  return best;
}

std::optional<ScreenPoint> ScreenToClient(WindowSystem& windows, WindowHandle window, ScreenPoint point) {
  const std::optional<ScreenPoint> origin = windows.ClientToScreen(window, {0, 0});
  if (!origin) return std::nullopt;
  // With the client origin at screen (300, 200), the point (350, 260) becomes (50, 60).
  return ScreenPoint{point.x - origin->x, point.y - origin->y};
}

void ForceForeground(WindowSystem& windows, WindowHandle window) {
  const WindowHandle foreground = windows.Foreground();
  const std::uint32_t thread = foreground == 0 ? 0 : windows.OwnerOf(foreground).thread;
  const std::uint32_t own = windows.CurrentThread();
  // With nothing in the foreground there is no thread to attach to, and nothing stands in the way.
  if (thread == 0 || thread == own) {
    windows.SetForeground(window);
    return;
  }
  if (!windows.AttachInput(own, thread, true)) return;
  windows.SetForeground(window);
  windows.BringToTop(window);
  // Runs whether or not the two calls above succeeded; otherwise the threads would go on sharing
  // their input state.
  windows.AttachInput(own, thread, false);
}

}  // namespace tapwright
