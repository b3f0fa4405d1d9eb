#include "editing/capture_tool.h"

#include <optional>

#include "editing/capture_text.h"
#include "platform/window_helpers.h"

namespace tapwright {
namespace {

constexpr std::uint16_t kAltKey = 0x12;
constexpr std::uint16_t kEscapeKey = 0x1B;

CaptureBoxes::Row RowOf(WindowSystem& windows, WindowHandle window) {
  return {std::to_string(window), GetWindowClass(windows, window), GetControlText(windows, window)};
}

}  // namespace

CaptureTool::CaptureTool(Platform& platform, CaptureToolView& view, CaptureMode mode)
    : platform_(platform), view_(view), mode_(mode) {}

void CaptureTool::Start() { SetPolling(true); }

void CaptureTool::OnEnter() { SetPolling(true); }

void CaptureTool::SetPolling(bool polling) {
  polling_ = polling;
  view_.SetCaption(polling ? kCapturePollingCaption : kCaptureStoppedCaption);
  view_.SetPolling(polling);
}

void CaptureTool::Tick() {
  // A tick already on its way when the poll stopped changes nothing.
  if (!polling_) return;
  WindowSystem& windows = platform_.windows;
  InputDevice& input = platform_.input;
  const std::optional<ScreenPoint> pointer = input.CursorPosition();
  WindowHandle window = 0;
  if (pointer) {
    window = WindowAtPoint(windows, *pointer);
    // The same refinement once more on what it found: on windows that hold still it finds nothing smaller,
    // but windows that move between the two walks may leave a smaller one under the point.
    if (window != 0) window = SmallestSiblingAt(windows, window, *pointer);
  }
  if (window != 0) {
    CaptureBoxes boxes{RowOf(windows, window), RowOf(windows, GetRootWindow(windows, window))};
    shownCaption_ = boxes.child.caption;
    view_.ShowBoxes(boxes);
  } else {
    // The boxes keep what they show, but a capture now addresses no window.
    shownCaption_.clear();
  }
  if (input.IsPrimaryButtonDownNow() && input.IsKeyDownNow(kAltKey)) {
    Capture(window, pointer.value_or(ScreenPoint{}));
  } else if (input.IsKeyDownNow(kEscapeKey)) {
    SetPolling(false);
  }
}

void CaptureTool::Capture(WindowHandle window, ScreenPoint pointer) {
  // No tick may capture again while the question is open.
  polling_ = false;
  view_.SetPolling(false);
  GetTextAddress address = GetTextAddress::kControlPath;
  if (mode_ == CaptureMode::kGetText && !view_.AskYesNo(kGetTextQuestion)) {
    address = GetTextAddress::kScreenPosition;
  }
  const CaptureTarget target{window, pointer, shownCaption_};
  const std::string text = CaptureText(platform_.windows, platform_.html, mode_, target, address);
  if (!text.empty()) view_.EditEditor(OwnLinesEdit(view_.EditorText(), view_.EditorSelection(), text));
  if (const std::string warning = CaptureWarning(platform_.windows, mode_, target, address);
      !warning.empty()) {
    view_.Warn(warning);
  }
  view_.Close();
}

}  // namespace tapwright
