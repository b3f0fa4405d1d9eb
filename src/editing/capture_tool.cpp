#include "editing/capture_tool.h"

#include "editing/capture_text.h"
#include "platform/virtual_keys.h"
#include "platform/window_helpers.h"

namespace tapwright {
namespace {

CaptureBoxes::Row RowOf(WindowSystem& windows, WindowHandle window) {
  return {std::to_string(window), GetWindowClass(windows, window), GetControlText(windows, window)};
}

}  // namespace

CaptureTool::CaptureTool(Platform& platform, InputChain& chain, CaptureToolView& view, CaptureMode mode)
    : platform_(platform), chain_(chain), view_(view), mode_(mode) {}

// Only the chain: the view may be going already.
CaptureTool::~CaptureTool() {
  if (attached_) chain_.Detach(InputStage::kCaptureTool);
}

void CaptureTool::Start() {
  attached_ = true;
  // A refused hook is asked for again by the chain's own watch; meanwhile the boxes still follow.
  chain_.Attach(InputStage::kCaptureTool,
                {.onKey = [this](const KeyHookEvent& event) { return OnKey(event); },
                 .onMouse = [this](const MouseHookEvent& event) { return OnMouse(event); }});
  followingAsked_ = true;
  ShowFollowing(true);
  view_.SetTicking(true);
}

void CaptureTool::Close() {
  Leave();
  view_.Close();
}

void CaptureTool::Leave() {
  if (!attached_) return;
  attached_ = false;
  chain_.Detach(InputStage::kCaptureTool);
  view_.SetTicking(false);
}

void CaptureTool::ShowFollowing(bool following) {
  following_ = following;
  view_.SetCaption(following ? kCapturePollingCaption : kCaptureStoppedCaption);
}

HookVerdict CaptureTool::OnKey(const KeyHookEvent& event) {
  const std::uint16_t key = vk::KeyCodeOf(event.vk);
  bool* const taken = key == vk::kEscape ? &escapeTaken_ : key == vk::kReturn ? &enterTaken_ : nullptr;
  if (taken == nullptr) return HookVerdict::kPass;
  if (event.keyUp || event.repeat) {
    const bool wasTaken = *taken;
    if (event.keyUp) *taken = false;
    return wasTaken ? HookVerdict::kSwallow : HookVerdict::kPass;
  }
  // A capture on its way ends the tool whatever comes after it.
  if (capturePoint_) return HookVerdict::kPass;
  // Esc only stops, Enter only resumes; a key that changes nothing goes where it always goes.
  const bool stop = key == vk::kEscape;
  if (followingAsked_ != stop) return HookVerdict::kPass;
  followingAsked_ = !stop;
  *taken = true;
  return HookVerdict::kSwallow;
}

HookVerdict CaptureTool::OnMouse(const MouseHookEvent& event) {
  if (event.action == MouseHookAction::kLeftUp) {
    const bool wasTaken = pressTaken_;
    pressTaken_ = false;
    return wasTaken ? HookVerdict::kSwallow : HookVerdict::kPass;
  }
  if (event.action != MouseHookAction::kLeftDown || !followingAsked_ || capturePoint_ ||
      !chain_.User().IsDown(vk::kAlt)) {
    return HookVerdict::kPass;
  }
  capturePoint_ = event.point;
  // The window line names the window this press brings forward: the press has to reach it.
  if (mode_ == CaptureMode::kActivateWindow) return HookVerdict::kPass;
  pressTaken_ = true;
  return HookVerdict::kSwallow;
}

void CaptureTool::Tick() {
  // A tick already on its way when the tool left the chain changes nothing.
  if (!attached_) return;
  if (followingAsked_ != following_) ShowFollowing(followingAsked_);
  if (capturePoint_) {
    // Carried out once the press is released, while the tool is still there to take the release too.
    if (!chain_.User().IsDown(vk::kLeftButton)) Capture(*capturePoint_);
    return;
  }
  if (following_) ShowWindowAt(platform_.input.CursorPosition());
}

WindowHandle CaptureTool::ShowWindowAt(std::optional<ScreenPoint> point) {
  WindowSystem& windows = platform_.windows;
  WindowHandle window = 0;
  if (point) {
    window = WindowAtPoint(windows, *point);
    // The same refinement once more on what it found: on windows that hold still it finds nothing smaller,
    // but windows that move between the two walks may leave a smaller one under the point.
    if (window != 0) window = SmallestSiblingAt(windows, window, *point);
  }
  if (window != 0) {
    CaptureBoxes boxes{RowOf(windows, window), RowOf(windows, GetRootWindow(windows, window))};
    shownCaption_ = boxes.child.caption;
    view_.ShowBoxes(boxes);
  } else {
    // The boxes keep what they show, but a capture now addresses no window.
    shownCaption_.clear();
  }
  return window;
}

void CaptureTool::Capture(ScreenPoint point) {
  // Off the chain first: the question and the warnings take Esc and Enter as any box does, and no tick
  // captures again while they are open.
  Leave();
  const WindowHandle window = ShowWindowAt(point);
  GetTextAddress address = GetTextAddress::kControlPath;
  if (mode_ == CaptureMode::kGetText && !view_.AskYesNo(kGetTextQuestion)) {
    address = GetTextAddress::kScreenPosition;
  }
  const CaptureTarget target{window, point, shownCaption_};
  const std::string text = CaptureText(platform_.windows, platform_.html, mode_, target, address);
  if (!text.empty()) view_.EditEditor(OwnLinesEdit(view_.EditorText(), view_.EditorSelection(), text));
  if (const std::string warning = CaptureWarning(platform_.windows, mode_, target, address);
      !warning.empty()) {
    view_.Warn(warning);
  }
  view_.Close();
}

}  // namespace tapwright
