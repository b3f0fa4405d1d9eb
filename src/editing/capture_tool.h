#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "editing/capture_mode.h"
#include "editing/line_insertion.h"
#include "platform/platform.h"

namespace tapwright {

// What the capture tool shows of the window under the pointer and of its top-level window.
struct CaptureBoxes {
  struct Row {
    // In decimal.
    std::string handle;
    std::string className;
    std::string caption;
    friend bool operator==(const Row&, const Row&) = default;
  };
  Row child;
  Row root;
  friend bool operator==(const CaptureBoxes&, const CaptureBoxes&) = default;
};

// The capture tool's window, as its logic drives it.
class CaptureToolView {
 public:
  virtual ~CaptureToolView() = default;
  virtual void SetCaption(std::string_view caption) = 0;
  virtual void ShowBoxes(const CaptureBoxes& boxes) = 0;
  // Starts or stops the poll that calls CaptureTool::Tick every CaptureTool::kPollPeriodMs.
  virtual void SetPolling(bool polling) = 0;
  // A question with Yes and No under the program's title; true for Yes.
  virtual bool AskYesNo(std::string_view question) = 0;
  virtual std::string EditorText() = 0;
  virtual TextSelection EditorSelection() = 0;
  // Makes the edit in the editor as the program's own, with nothing to undo.
  virtual void EditEditor(const TextEdit& edit) = 0;
  // A message under the program's title, for the user to read and close.
  virtual void Warn(std::string_view message) = 0;
  // Ends the tool; nothing may call the tool afterwards.
  virtual void Close() = 0;
};

inline constexpr std::string_view kCapturePollingCaption = "Alt+左クリックで取得します(Escで停止)";
inline constexpr std::string_view kCaptureStoppedCaption = "停止(Enterで再開)";

// Follows the pointer and shows what lies under it; Alt with the left button down turns that window into the
// mode's script line, inserts it on a line of its own, says so when the line cannot work as captured, and
// closes the tool. Esc stops following, so the boxes can be read; Enter goes on.
class CaptureTool {
 public:
  static constexpr std::uint32_t kPollPeriodMs = 50;

  CaptureTool(Platform& platform, CaptureToolView& view, CaptureMode mode);

  // When the tool's window has loaded.
  void Start();
  void Tick();
  // Enter pressed in the tool's window.
  void OnEnter();

  bool Polling() const { return polling_; }

 private:
  void SetPolling(bool polling);
  void Capture(WindowHandle window, ScreenPoint pointer);

  Platform& platform_;
  CaptureToolView& view_;
  const CaptureMode mode_;
  bool polling_ = false;
  // The caption shown in the child row: what an ST line sets.
  std::string shownCaption_;
};

}  // namespace tapwright
