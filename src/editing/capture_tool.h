#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "editing/capture_mode.h"
#include "editing/line_insertion.h"
#include "input/input_chain.h"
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
  // Starts or stops the timer that calls CaptureTool::Tick every CaptureTool::kPollPeriodMs.
  virtual void SetTicking(bool ticking) = 0;
  // A question with Yes and No under the program's title; true for Yes.
  virtual bool AskYesNo(std::string_view question) = 0;
  // The program's input box, holding initial at first; nothing when the user cancelled it.
  virtual std::optional<std::string> AskText(std::string_view title, std::string_view prompt,
                                             std::string_view initial) = 0;
  // Marks the rectangle on top of every window, around it, not over it, so a grab of it shows none of the
  // mark; nothing takes the mark away.
  virtual void ShowSelection(const std::optional<WindowRect>& selection) = 0;
  virtual std::string EditorText() = 0;
  virtual TextSelection EditorSelection() = 0;
  // Makes the edit in the editor as the program's own, with nothing to undo.
  virtual void EditEditor(const TextEdit& edit) = 0;
  // A message under the program's title, for the user to read and close.
  virtual void Warn(std::string_view message) = 0;
  // Ends the tool's window; nothing may call the tool afterwards but its destructor.
  virtual void Close() = 0;
};

inline constexpr std::string_view kCapturePollingCaption = "Alt+左クリックで取得します(Escで停止)";
inline constexpr std::string_view kCaptureStoppedCaption = "停止(Enterで再開)";
inline constexpr std::string_view kCapturePictureCaption = "Alt+ドラッグで範囲を取得します(Escで停止)";

inline constexpr std::string_view kPictureNameTitle = "画像の保存";
inline constexpr std::string_view kPictureNamePrompt =
    "画像の名前を入力してください。\r\nMacro フォルダーの「画像」フォルダーに「名前.png」で保存します。";
inline constexpr std::string_view kUnreadableScreenWarning = "画面を取り込めませんでした。";
// The question before a picture replaces a file of the same name; the file's script path goes between.
inline constexpr std::string_view kReplacePictureQuestionStart = "「";
inline constexpr std::string_view kReplacePictureQuestionEnd = "」は既にあります。\r\n上書きしますか？";
// The message of a save that failed: then the file's path and the system's reason, each on a line.
inline constexpr std::string_view kPictureNotSavedWarning = "画像を保存できませんでした。";

// Follows the pointer and shows what lies under it; a left-button press made with Alt held turns the window
// at the press's point into the mode's script line, inserts it on a line of its own, says so when the line
// cannot work as captured, and closes the tool. Esc stops following, so the boxes can be read; Enter goes on.
// In the picture mode the press begins a rectangle that follows the pointer until the button is released
// (Esc drops it); the screen inside is grabbed, saved under a name the user confirms in the Macro folder's
// picture folder, and the line that waits for it is inserted. A drag without width or height is dropped.
//
// From Start until it closes, the tool is the capture stage of the input chain: the user's presses of Esc
// and Enter, and the Alt+press, are seen as events, so a tap shorter than a tick counts. Inside the hook it
// only notes them; each tick carries them out. The keys and the press it acts on are taken away from the
// programs (the key's auto-repeats and release, the press's release too), except the press in the mode whose
// line names the window that press brings forward.
class CaptureTool {
 public:
  static constexpr std::uint32_t kPollPeriodMs = 50;

  CaptureTool(Platform& platform, InputChain& chain, CaptureToolView& view, CaptureMode mode);
  ~CaptureTool();
  CaptureTool(const CaptureTool&) = delete;
  CaptureTool& operator=(const CaptureTool&) = delete;

  // When the tool's window has loaded.
  void Start();
  void Tick();
  // Closes the tool without a capture.
  void Close();
  // Takes the tool off the chain and stops its ticks, for a window that goes without Close (with its owner).
  void Leave();

  bool Following() const { return following_; }

  // The capture stage's handlers, as the chain calls them.
  HookVerdict OnKey(const KeyHookEvent& event);
  HookVerdict OnMouse(const MouseHookEvent& event);

 private:
  void ShowFollowing(bool following);
  // Shows the window at point in the boxes; 0 when there is none, and the boxes keep what they show.
  WindowHandle ShowWindowAt(std::optional<ScreenPoint> point);
  void Capture(ScreenPoint point);
  void CapturePicture(const WindowRect& selection);
  // The name the user confirms for the picture, asked again after a name that cannot be a file's and after
  // a No to replacing a file; nothing when the user cancelled.
  std::optional<std::string> AskPictureName();
  void ShowSelection(const std::optional<WindowRect>& selection);

  Platform& platform_;
  InputChain& chain_;
  CaptureToolView& view_;
  const CaptureMode mode_;
  bool attached_ = false;
  // What the caption says: the boxes follow the pointer.
  bool following_ = false;
  // What the tool will be at its next tick, after the keys the hook saw.
  bool followingAsked_ = false;
  // Where the capturing press was made; it is carried out once that press is released.
  std::optional<ScreenPoint> capturePoint_;
  // The picture mode's rectangle, from where the press was made to the pointer, until its release.
  struct Drag {
    ScreenPoint from;
    ScreenPoint to;
    bool released = false;
  };
  std::optional<Drag> drag_;
  std::optional<WindowRect> shownSelection_;
  // Presses taken away, whose releases go too.
  bool escapeTaken_ = false;
  bool enterTaken_ = false;
  bool pressTaken_ = false;
  // The caption shown in the child row: what an ST line sets.
  std::string shownCaption_;
};

}  // namespace tapwright
