/*
 * Models a window tree as a table of windows by handle plus, for each parent, a list of its
 * children from front to back; parent 0 holds the top-level windows. Searches, hit tests and
 * sibling steps walk those lists, and raising a window moves it to the front of its own list.
 * Nearly every query or action first passes its name to beforeCall and only then looks the window
 * up, so a test can change or destroy windows at that very moment. A window that is gone gives an
 * empty, zero or false answer. Delayed restores and idle waits are measured on the shared clock.
 */
#include "support/fake_windows.h"

#include <algorithm>
#include <stdexcept>

#include "text/utf8_text.h"

namespace tapwright::testing {
namespace {

bool SameWithoutCase(std::string_view a, std::string_view b) { return ToLowerText(a) == ToLowerText(b); }

// The signed difference stays right when the 32-bit millisecond count wraps: with since at
// 0xFFFFFFF0 and the clock at 0x10, the difference is 32, so the time has passed. It holds for
// gaps below 2^31 ms, about 24 days.
bool Elapsed(Clock& clock, std::uint32_t since) {
  return static_cast<std::int32_t>(clock.NowMilliseconds() - since) >= 0;
}

}  // namespace

FakeWindows::FakeWindows(Clock& clock) : clock_(clock) {}

// Handles go up by 4 and are not reused, so a handle kept after Destroy does not come to mean a
// newer window. A new top-level window goes in front of the others, while a new child goes behind
// its siblings.
WindowHandle FakeWindows::Add(FakeWindowSpec spec) {
  if (spec.parent != 0 && Live(spec.parent) == nullptr) throw std::logic_error("parent does not exist");
  const WindowHandle handle = nextHandle_;
  nextHandle_ += 4;
  Window window;
  static_cast<FakeWindowSpec&>(window) = std::move(spec);
  window.handle = handle;
  std::vector<WindowHandle>& siblings = SiblingsOf(window.parent);
  if (window.parent == 0) {
    siblings.insert(siblings.begin(), handle);
  } else {
    siblings.push_back(handle);
  }
  windows_.emplace(handle, std::move(window));
  return handle;
}

void FakeWindows::Destroy(WindowHandle handle) {
  Window* window = Live(handle);
  if (window == nullptr) return;
  // A copy, because each child's Destroy erases that child from the list being walked.
  const std::vector<WindowHandle> children = children_[handle];
  for (WindowHandle child : children) Destroy(child);
  children_.erase(handle);
  // Needs window->parent, so the window itself leaves windows_ last.
  std::erase(SiblingsOf(window->parent), handle);
  if (foreground == handle) foreground = 0;
  windows_.erase(handle);
}

FakeWindows::Window& FakeWindows::At(WindowHandle handle) {
  Window* window = Live(handle);
  if (window == nullptr) throw std::logic_error("no such window");
  return *window;
}

// An empty idleAt means the process never becomes idle. A process with no entry at all makes
// WaitForIdle fail instead.
void FakeWindows::SetProcessIdleAt(std::uint32_t process, std::optional<std::uint32_t> idleAt) {
  processes_[process] = idleAt;
}

FakeWindows::Window* FakeWindows::Live(WindowHandle handle) {
  const auto found = windows_.find(handle);
  return found == windows_.end() ? nullptr : &found->second;
}

std::vector<WindowHandle>& FakeWindows::SiblingsOf(WindowHandle parent) { return children_[parent]; }

void FakeWindows::Call(std::string_view name) {
  if (beforeCall) beforeCall(name);
}

void FakeWindows::RaiseToTop(WindowHandle handle) {
  std::vector<WindowHandle>& siblings = SiblingsOf(At(handle).parent);
  std::erase(siblings, handle);
  siblings.insert(siblings.begin(), handle);
}

// An absent class or title matches any window, whereas an empty title matches only windows without
// text. The frontmost match wins, and hidden windows count.
WindowHandle FakeWindows::FindTopLevel(std::optional<std::string_view> className,
                                       std::optional<std::string_view> title) {
  Call("FindTopLevel");
  for (WindowHandle handle : SiblingsOf(0)) {
    const Window& window = windows_.at(handle);
    if (className && !SameWithoutCase(window.className, *className)) continue;
    if (title && !SameWithoutCase(window.text, *title)) continue;
    return handle;
  }
  return 0;
}

WindowHandle FakeWindows::FindChild(WindowHandle parent, WindowHandle after,
                                    std::optional<std::string_view> className) {
  Call("FindChild");
  if (Live(parent) == nullptr) return 0;
  const std::vector<WindowHandle>& siblings = SiblingsOf(parent);
  auto it = siblings.begin();
  // The search starts behind after, so with children 8, 12 and 16 and after = 12 only 16 is looked
  // at. A handle that is not a child of parent ends the search with 0.
  if (after != 0) {
    it = std::find(siblings.begin(), siblings.end(), after);
    if (it == siblings.end()) return 0;
    ++it;
  }
  for (; it != siblings.end(); ++it) {
    if (!className || SameWithoutCase(windows_.at(*it).className, *className)) return *it;
  }
  return 0;
}

bool FakeWindows::Exists(WindowHandle window) {
  Call("Exists");
  return Live(window) != nullptr;
}

WindowHandle FakeWindows::ParentOf(WindowHandle window) {
  Call("ParentOf");
  const Window* w = Live(window);
  return w == nullptr ? 0 : w->parent;
}

WindowHandle FakeWindows::NextSibling(WindowHandle window) {
  Call("NextSibling");
  const Window* w = Live(window);
  if (w == nullptr) return 0;
  const std::vector<WindowHandle>& siblings = SiblingsOf(w->parent);
  const auto it = std::find(siblings.begin(), siblings.end(), window);
  // The window is in its parent's list as long as it lives, so it is found and it + 1 is at most
  // the end.
  return it + 1 == siblings.end() ? 0 : *(it + 1);
}

// The first shown window in front-to-back order that holds the point settles the answer: the
// search goes down into its children and does not try the windows behind it. A child is reached
// only where its parent also holds the point. Disabled windows are hit like others.
WindowHandle FakeWindows::Deepest(const std::vector<WindowHandle>& siblings, ScreenPoint point) {
  for (WindowHandle handle : siblings) {
    const Window& window = windows_.at(handle);
    if (!window.visible || window.minimised || !window.rect.Contains(point)) continue;
    const WindowHandle inner = Deepest(SiblingsOf(handle), point);
    return inner != 0 ? inner : handle;
  }
  return 0;
}

WindowHandle FakeWindows::AtPoint(ScreenPoint point) {
  Call("AtPoint");
  return Deepest(SiblingsOf(0), point);
}

std::optional<WindowRect> FakeWindows::RectOf(WindowHandle window) {
  Call("RectOf");
  const Window* w = Live(window);
  if (w == nullptr) return std::nullopt;
  return w->rect;
}

std::optional<ScreenPoint> FakeWindows::ClientToScreen(WindowHandle window, ScreenPoint client) {
  Call("ClientToScreen");
  const Window* w = Live(window);
  if (w == nullptr) return std::nullopt;
  // With the window's left edge at 100, a client offset of 8 and a client x of 5, the screen x is
  // 113.
  return ScreenPoint{w->rect.left + w->clientOffset.x + client.x, w->rect.top + w->clientOffset.y + client.y};
}

std::string FakeWindows::ClassOf(WindowHandle window) {
  Call("ClassOf");
  const Window* w = Live(window);
  return w == nullptr ? std::string() : w->className;
}

std::vector<WindowHandle> FakeWindows::TopLevelWindows() {
  Call("TopLevelWindows");
  return SiblingsOf(0);
}

bool FakeWindows::IsVisible(WindowHandle window) { return Mark("IsVisible", window, &Window::visible); }

bool FakeWindows::IsEnabled(WindowHandle window) { return Mark("IsEnabled", window, &Window::enabled); }

// Shared by the yes-or-no queries: mark picks the field to read, and call is the name beforeCall
// receives.
bool FakeWindows::Mark(const char* call, WindowHandle window, bool FakeWindowSpec::*mark) {
  Call(call);
  const Window* w = Live(window);
  return w != nullptr && w->*mark;
}

WindowHandle FakeWindows::OwnerWindow(WindowHandle window) {
  Call("OwnerWindow");
  const Window* w = Live(window);
  return w == nullptr ? 0 : w->owner;
}

bool FakeWindows::IsTopmost(WindowHandle window) { return Mark("IsTopmost", window, &Window::topmost); }

bool FakeWindows::IsToolWindow(WindowHandle window) {
  return Mark("IsToolWindow", window, &Window::toolWindow);
}

bool FakeWindows::IsCloaked(WindowHandle window) { return Mark("IsCloaked", window, &Window::cloaked); }

std::string FakeWindows::ProgramPathOf(WindowHandle window) {
  Call("ProgramPathOf");
  const Window* w = Live(window);
  return w == nullptr ? std::string() : w->programPath;
}

std::string FakeWindows::TextOf(WindowHandle window, std::size_t bufferUnits) {
  Call("TextOf");
  const Window* w = Live(window);
  // Zero must return here, or bufferUnits - 1 below would wrap to a huge limit.
  if (w == nullptr || bufferUnits == 0) return {};
  // The buffer holds UTF-16 units and a terminating NUL; a character that does not fit whole is left out.
  std::size_t units = 0;
  std::size_t pos = 0;
  while (pos < w->text.size()) {
    std::size_t next = pos;
    const char32_t ch = NextCharacter(w->text, next);
    units += ch > 0xFFFF ? 2 : 1;
    // One unit is kept for the NUL. With 4 units, two plain letters use 2, and a character above
    // 0xFFFF would bring the total to 4, over the limit of 3, so the two letters are returned.
    if (units > bufferUnits - 1) break;
    pos = next;
  }
  return w->text.substr(0, pos);
}

bool FakeWindows::SetTextOf(WindowHandle window, std::string_view text) {
  Call("SetTextOf");
  Window* w = Live(window);
  if (w == nullptr) return false;
  w->text = text;
  return true;
}

void FakeWindows::PressButton(WindowHandle window) {
  Call("PressButton");
  Window* w = Live(window);
  if (w == nullptr) return;
  ++w->clicks;
  if (w->onClick) w->onClick();
}

void FakeWindows::SendLeftButtonMessage(WindowHandle window, bool down, std::uint32_t packedPoint) {
  Call("SendLeftButtonMessage");
  if (Live(window) == nullptr) return;
  buttonMessages.push_back({window, down, packedPoint});
}

// Also completes a pending restore: the mark is cleared by the first query at or after restoredAt,
// not by the clock itself, so AtPoint goes on skipping the window until then.
bool FakeWindows::IsMinimised(WindowHandle window) {
  Call("IsMinimised");
  Window* w = Live(window);
  if (w == nullptr) return false;
  if (w->minimised && w->restoredAt && Elapsed(clock_, *w->restoredAt)) {
    w->minimised = false;
    w->restoredAt.reset();
  }
  return w->minimised;
}

bool FakeWindows::Restore(WindowHandle window) {
  Call("Restore");
  Window* w = Live(window);
  if (w == nullptr) return false;
  // A second Restore does not push the time back. With a delay of 200 ms, calls at 1000 and 1100
  // both leave the window due at 1200.
  if (w->minimised && !w->restoredAt) w->restoredAt = clock_.NowMilliseconds() + w->restoreDelayMs;
  // Lets a restore without delay take effect at once. beforeCall hears of this inner call as well.
  IsMinimised(window);
  return true;
}

WindowHandle FakeWindows::Foreground() {
  Call("Foreground");
  return foreground;
}

WindowHandle FakeWindows::ActiveWindow() {
  Call("ActiveWindow");
  const Window* w = Live(foreground);
  return w != nullptr && w->thread == ownThread ? foreground : 0;
}

bool FakeWindows::SetForeground(WindowHandle window) {
  Call("SetForeground");
  if (Live(window) == nullptr) return false;
  // Under the lock, the change is allowed when no window is in front, when the front window
  // belongs to ownThread, or when ownThread is attached to that window's thread. The link counts
  // only in the direction from ownThread to the other thread. A refusal changes neither foreground
  // nor the window order.
  if (foregroundLock && foreground != 0) {
    const std::uint32_t owner = windows_.at(foreground).thread;
    const bool attached =
        std::find(attached_.begin(), attached_.end(), std::pair{ownThread, owner}) != attached_.end();
    if (owner != ownThread && !attached) return false;
  }
  foreground = window;
  RaiseToTop(window);
  return true;
}

bool FakeWindows::BringToTop(WindowHandle window) {
  Call("BringToTop");
  if (Live(window) == nullptr) return false;
  RaiseToTop(window);
  return true;
}

bool FakeWindows::Move(WindowHandle window, std::int32_t left, std::int32_t top, std::int32_t width,
                       std::int32_t height) {
  Call("Move");
  Window* w = Live(window);
  if (w == nullptr) return false;
  // The system keeps a rectangle's edges in 32 bits whatever the sizes: far edges stop at the limit.
  const auto edge = [](std::int32_t from, std::int32_t size) {
    // Adding in 64 bits avoids overflow before the clamp: from 2147483000 with size 1000, the sum
    // 2147484000 becomes 2147483647.
    const std::int64_t far = std::int64_t{from} + size;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(far, INT32_MIN, INT32_MAX));
  };
  // Only this window's rectangle changes; its children keep their own screen positions.
  w->rect = {left, top, edge(left, width), edge(top, height)};
  return true;
}

WindowOwner FakeWindows::OwnerOf(WindowHandle window) {
  Call("OwnerOf");
  const Window* w = Live(window);
  if (w == nullptr) return {};
  return {w->thread, w->process};
}

std::uint32_t FakeWindows::CurrentThread() { return ownThread; }

bool FakeWindows::AttachInput(std::uint32_t fromThread, std::uint32_t toThread, bool attach) {
  Call("AttachInput");
  // Recorded before the outcome is known, so refused calls are in the log too.
  attachCalls.emplace_back(fromThread, toThread, attach);
  const std::pair link{fromThread, toThread};
  if (attach) {
    if (refuseAttach || fromThread == toThread) return false;
    // Links are not merged: attaching the same pair twice takes two detaches to undo.
    attached_.push_back(link);
    return true;
  }
  const auto found = std::find(attached_.begin(), attached_.end(), link);
  if (found == attached_.end()) return false;
  attached_.erase(found);
  return true;
}

IdleWaitResult FakeWindows::WaitForIdle(std::uint32_t processId, std::uint32_t timeoutMs) {
  Call("WaitForIdle");
  idleWaits.push_back(timeoutMs);
  const auto found = processes_.find(processId);
  if (found == processes_.end()) return IdleWaitResult::kFailed;
  if (!found->second) {
    // A process that never becomes idle uses up the whole timeout on the clock.
    clock_.SleepMilliseconds(timeoutMs);
    return IdleWaitResult::kTimedOut;
  }
  const std::uint32_t idleAt = *found->second;
  if (Elapsed(clock_, idleAt)) return IdleWaitResult::kIdle;
  // Cannot wrap below zero, since the line above has returned for times already reached.
  const std::uint32_t untilIdle = idleAt - clock_.NowMilliseconds();
  clock_.SleepMilliseconds(std::min(untilIdle, timeoutMs));
  // With 200 ms left until idle, a timeout of 250 sleeps 200 and gives kIdle, while a timeout of
  // 100 sleeps 100 and gives kTimedOut. A timeout of exactly 200 counts as idle.
  return untilIdle <= timeoutMs ? IdleWaitResult::kIdle : IdleWaitResult::kTimedOut;
}

}  // namespace tapwright::testing
