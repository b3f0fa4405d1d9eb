#include "editing/capture_tool.h"

#include <algorithm>

#include "editing/capture_text.h"
#include "editing/picture_capture.h"
#include "platform/virtual_keys.h"
#include "platform/window_helpers.h"

namespace tapwright {
namespace {

CaptureBoxes::Row RowOf(WindowSystem& windows, WindowHandle window) {
  return {std::to_string(window), GetWindowClass(windows, window), GetControlText(windows, window)};
}

// The pixels between the two corners; the release's corner is just outside, so a click covers none.
WindowRect SelectionBetween(ScreenPoint from, ScreenPoint to) {
  return {std::min(from.x, to.x), std::min(from.y, to.y), std::max(from.x, to.x), std::max(from.y, to.y)};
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
  const std::string_view polling =
      mode_ == CaptureMode::kWaitPicture ? kCapturePictureCaption : kCapturePollingCaption;
  view_.SetCaption(following ? polling : kCaptureStoppedCaption);
}

void CaptureTool::ShowSelection(const std::optional<WindowRect>& selection) {
  if (selection == shownSelection_) return;
  shownSelection_ = selection;
  view_.ShowSelection(selection);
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
  // A rectangle on its way is dropped with the stop; its press's release is still taken.
  if (stop) drag_.reset();
  *taken = true;
  return HookVerdict::kSwallow;
}

HookVerdict CaptureTool::OnMouse(const MouseHookEvent& event) {
  if (drag_ && !drag_->released &&
      (event.action == MouseHookAction::kMove || event.action == MouseHookAction::kLeftUp)) {
    drag_->to = event.point;
    drag_->released = event.action == MouseHookAction::kLeftUp;
  }
  if (event.action == MouseHookAction::kLeftUp) {
    const bool wasTaken = pressTaken_;
    pressTaken_ = false;
    return wasTaken ? HookVerdict::kSwallow : HookVerdict::kPass;
  }
  if (event.action != MouseHookAction::kLeftDown || !followingAsked_ || capturePoint_ || drag_ ||
      !chain_.User().IsDown(vk::kAlt)) {
    return HookVerdict::kPass;
  }
  if (mode_ == CaptureMode::kWaitPicture) {
    drag_ = Drag{event.point, event.point};
  } else {
    capturePoint_ = event.point;
  }
  // The window line names the window this press brings forward: the press has to reach it.
  if (mode_ == CaptureMode::kActivateWindow) return HookVerdict::kPass;
  pressTaken_ = true;
  return HookVerdict::kSwallow;
}

void CaptureTool::Tick() {
  // A tick already on its way when the tool left the chain changes nothing.
  if (!attached_) return;
  if (followingAsked_ != following_) ShowFollowing(followingAsked_);
  if (drag_ && drag_->released) {
    const WindowRect selection = SelectionBetween(drag_->from, drag_->to);
    drag_.reset();
    if (selection.Area() > 0) {
      CapturePicture(selection);
      return;
    }
  }
  ShowSelection(drag_ ? std::optional(SelectionBetween(drag_->from, drag_->to)) : std::nullopt);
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
  CaptureTarget target{window, point, shownCaption_};
  if (mode_ == CaptureMode::kWaitColour) target.colour = platform_.screen.PixelAt(point.x, point.y);
  const std::string text = CaptureText(platform_.windows, platform_.html, mode_, target, address);
  if (!text.empty()) view_.EditEditor(OwnLinesEdit(view_.EditorText(), view_.EditorSelection(), text));
  if (const std::string warning = CaptureWarning(platform_.windows, mode_, target, address);
      !warning.empty()) {
    view_.Warn(warning);
  }
  view_.Close();
}

void CaptureTool::CapturePicture(const WindowRect& selection) {
  Leave();
  ShowSelection(std::nullopt);
  const ScreenGrab grab = platform_.screen.Grab(selection);
  if (grab.image.pixels.empty()) {
    view_.Warn(kUnreadableScreenWarning);
    view_.Close();
    return;
  }
  if (const std::optional<std::string> name = AskPictureName()) {
    const std::string programFolder = platform_.processes.ProgramFolder();
    if (const WriteOutcome saved =
            SaveCapturedPicture(platform_.files, platform_.screen, programFolder, *name, grab.image);
        saved.succeeded) {
      view_.EditEditor(OwnLinesEdit(view_.EditorText(), view_.EditorSelection(),
                                    PictureCaptureText(PictureScriptPath(*name))));
    } else {
      view_.Warn(std::string(kPictureNotSavedWarning) + "\r\n" +
                 PictureFilePath(PictureFolderFor(programFolder), *name) + "\r\n" + saved.reason);
    }
  }
  view_.Close();
}

std::optional<std::string> CaptureTool::AskPictureName() {
  FileSystem& files = platform_.files;
  const std::string folder = PictureFolderFor(platform_.processes.ProgramFolder());
  std::string offered = FreePictureName(files, folder);
  while (true) {
    const std::optional<std::string> typed = view_.AskText(kPictureNameTitle, kPictureNamePrompt, offered);
    if (!typed) return std::nullopt;
    offered = *typed;
    const PictureName name = CheckPictureName(*typed);
    if (!name.problem.empty()) {
      view_.Warn(name.problem);
      continue;
    }
    if (files.GetPathKind(PictureFilePath(folder, name.name)) == PathKind::kMissing ||
        view_.AskYesNo(std::string(kReplacePictureQuestionStart) + PictureScriptPath(name.name) +
                       std::string(kReplacePictureQuestionEnd))) {
      return name.name;
    }
  }
}

}  // namespace tapwright
