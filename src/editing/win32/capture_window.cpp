/*
 * Shows the window and text under the pointer in a small topmost grid and gives the capture tool
 * its window, timer, questions and access to the editor. Control runs both ways: window messages
 * go to the tool, and the tool answers through the CaptureToolView overrides. The modal loop lasts
 * as long as hwnd_ holds a window, so resetting or releasing that handle is what ends it. The grid
 * is laid out in 96-dpi pixels and scaled when it is placed.
 */
#include "editing/win32/capture_window.h"

#include <array>
#include <string>
#include <vector>

#include "editing/capture_tool.h"
#include "editing/win32/input_box.h"
#include "editing/win32/selection_frame.h"
#include "platform/win32/ui/bound_window.h"
#include "platform/win32/ui/gdi_object.h"
#include "platform/win32/ui/modal_loop.h"
#include "platform/win32/ui/unique_handle.h"
#include "platform/win32/ui/window_class.h"
#include "platform/win32/ui/window_dpi.h"
#include "platform/win32/wide_text.h"

namespace tapwright {
namespace {

constexpr UINT_PTR kPollTimerId = 1;
constexpr DWORD kStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU;
constexpr DWORD kExStyle = WS_EX_TOPMOST | WS_EX_DLGMODALFRAME;

// The grid in pixels at 96 dots per inch: a column of row labels, then the handle, class name and caption
// columns; a row of column labels, then the window under the pointer and its top-level window.
constexpr int kMargin = 8;
constexpr int kGap = 4;
constexpr int kLabelHeight = 16;
constexpr int kBoxHeight = 22;
constexpr int kRowLabelWidth = 84;
constexpr std::array<int, 3> kColumnWidths{80, 170, 220};
constexpr std::array<const wchar_t*, 3> kColumnLabels{L"ハンドル", L"クラス名", L"キャプション"};
constexpr std::array<const wchar_t*, 2> kRowLabels{L"子ウィンドウ", L"親ウィンドウ"};
// Rows by the window they show, columns as above.
constexpr std::array<std::array<int, 3>, 2> kBoxIds{{
    {kCaptureChildHandleBox, kCaptureChildClassBox, kCaptureChildCaptionBox},
    {kCaptureRootHandleBox, kCaptureRootClassBox, kCaptureRootCaptionBox},
}};
// At 96 dots per inch 9 points come to 9 * 96 / 72 = 12 pixels; Arrange passes them negative,
// which CreateFontW takes as the character height rather than the cell height.
constexpr int kFontPoints = 9;

// The gap comes before each column, so none is left over at the right: 8 + 84 + (4 + 80) + (4 +
// 170) + (4 + 220) + 8 = 582.
constexpr int ClientWidth() {
  int width = kMargin + kRowLabelWidth;
  for (const int column : kColumnWidths) width += kGap + column;
  return width + kMargin;
}
// Two box rows need only one gap between them, so the last one is taken off: 8 + 16 + 4 + 2 * 26 -
// 4 + 8 = 84.
constexpr int ClientHeight() {
  return kMargin + kLabelHeight + kGap + 2 * (kBoxHeight + kGap) - kGap + kMargin;
}

// Lives on the stack of ShowCaptureTool for one showing. Member order matters here: ownerState_ is
// set up before the tool, and hwnd_ is destroyed before everything the message handler uses.
class CaptureWindow final : public CaptureToolView {
 public:
  CaptureWindow(Platform& platform, InputChain& chain, ScriptEditor& editor, CaptureMode mode, HWND owner)
      : editor_(editor), owner_(owner), ownerState_(owner), tool_(platform, chain, *this, mode) {}
  // The owner first, so that the system gives it the activation back and no other program.
  ~CaptureWindow() override { ownerState_.Enable(); }
  CaptureWindow(const CaptureWindow&) = delete;
  CaptureWindow& operator=(const CaptureWindow&) = delete;

  // The tool starts only once the window exists, because its view calls need hwnd_; when creation
  // fails nothing is shown and the tool is never started.
  void Run() {
    if (!Create()) return;
    tool_.Start();
    RunModalLoop(
        hwnd_.get(), [this] { return static_cast<bool>(hwnd_); }, nullptr);
  }

  // CaptureToolView
  void SetCaption(std::string_view caption) override {
    SetWindowTextW(hwnd_.get(), Utf8ToWide(caption).c_str());
  }

  void ShowBoxes(const CaptureBoxes& boxes) override {
    const std::array<const CaptureBoxes::Row*, 2> rows{&boxes.child, &boxes.root};
    for (std::size_t row = 0; row < rows.size(); ++row) {
      const std::array<const std::string*, 3> texts{&rows[row]->handle, &rows[row]->className,
                                                    &rows[row]->caption};
      // Both shown_ and the edit boxes start out empty, so skipping an empty text on the first
      // call leaves the right thing on screen.
      for (std::size_t column = 0; column < texts.size(); ++column) {
        std::string& shown = shown_[row][column];
        // Unchanged boxes keep their selection, so a user can copy from them while the pointer rests.
        if (shown == *texts[column]) continue;
        shown = *texts[column];
        SetDlgItemTextW(hwnd_.get(), kBoxIds[row][column], Utf8ToWide(shown).c_str());
      }
    }
  }

  void SetTicking(bool ticking) override {
    if (ticking) {
      // Setting a timer with the same window and id replaces it, so repeated calls with true do
      // not add up to several timers.
      SetTimer(hwnd_.get(), kPollTimerId, CaptureTool::kPollPeriodMs, nullptr);
    } else {
      KillTimer(hwnd_.get(), kPollTimerId);
    }
  }

  bool AskYesNo(std::string_view question) override {
    // The message box runs its own message loop, so WM_TIMER can still reach tool_.Tick() while
    // the question is open.
    return MessageBoxW(hwnd_.get(), Utf8ToWide(question).c_str(), L"Tapwright", MB_YESNO) == IDYES;
  }

  std::optional<std::string> AskText(std::string_view title, std::string_view prompt,
                                     std::string_view initial) override {
    return ShowInputBox(hwnd_.get(), title, prompt, initial);
  }

  void ShowSelection(const std::optional<WindowRect>& selection) override {
    if (selection) {
      selection_.Show(*selection);
    } else {
      selection_.Hide();
    }
  }

  std::string EditorText() override { return editor_.Text(); }

  TextSelection EditorSelection() override { return {editor_.SelStart(), editor_.SelLength()}; }

  void EditEditor(const TextEdit& edit) override {
    // TextEdit counts in 64 bits and the editor takes 32, so the offsets must fit the smaller
    // type.
    editor_.ReplaceRange(static_cast<std::int32_t>(edit.start), static_cast<std::int32_t>(edit.length),
                         edit.text, false);
  }

  void Warn(std::string_view message) override {
    MessageBoxW(hwnd_.get(), Utf8ToWide(message).c_str(), L"Tapwright", MB_OK | MB_ICONWARNING);
  }

  // The owner is enabled before the window goes, for the same reason as in the destructor, which
  // calls Enable once more. Destroying the window sends WM_DESTROY from inside this call, so
  // tool_.Leave() runs before Close returns to its caller.
  void Close() override {
    ownerState_.Enable();
    hwnd_.Reset();
  }

 private:
  // The window procedure is a template outside this class and needs the private HandleMessage.
  template <typename Owner>
  friend LRESULT CALLBACK tapwright::BoundWindowProcedure(HWND, UINT, WPARAM, LPARAM) noexcept;

  // The window and its children are made with no size; Arrange gives them one before the window is
  // first shown.
  bool Create() {
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    if (!RegisterWindowClass(instance, kCaptureWindowClass, &BoundWindowProcedure<CaptureWindow>, IDC_ARROW,
                             reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1))) {
      return false;
    }
    // With its caption from the start: the poll sets the same one, but only once the window shows.
    if (CreateWindowExW(kExStyle, kCaptureWindowClass, Utf8ToWide(kCapturePollingCaption).c_str(), kStyle, 0,
                        0, 0, 0, owner_, nullptr, instance, this) == nullptr) {
      return false;
    }
    // Arrange finds the labels by position: the three column labels are 0 to 2 and the row labels
    // 3 and 4, so this order must stay.
    for (std::size_t column = 0; column < kColumnLabels.size(); ++column) {
      labels_.push_back(MakeChild(L"Static", kColumnLabels[column], SS_LEFT, 0));
    }
    for (std::size_t row = 0; row < kRowLabels.size(); ++row) {
      labels_.push_back(MakeChild(L"Static", kRowLabels[row], SS_LEFT | SS_CENTERIMAGE, 0));
      for (const int id : kBoxIds[row])
        MakeChild(L"Edit", L"", ES_AUTOHSCROLL | ES_READONLY, id, WS_EX_CLIENTEDGE);
    }
    Arrange();
    SetWindowPos(hwnd_.get(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    ShowWindow(hwnd_.get(), SW_SHOW);
    return true;
  }

  // For a child window the menu argument carries the control id. The boxes are looked up again by
  // that id, while the labels share id 0 and are reached through labels_.
  HWND MakeChild(const wchar_t* className, const wchar_t* text, DWORD style, int id, DWORD exStyle = 0) {
    return CreateWindowExW(exStyle, className, text, WS_CHILD | WS_VISIBLE | style, 0, 0, 0, 0, hwnd_.get(),
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr),
                           nullptr);
  }

  int Dpi() const { return WindowDpi(hwnd_.get()); }
  // At 144 dots per inch a box height of 22 becomes 22 * 144 / 96 = 33.
  int Px(int pixelsAt96) const { return MulDiv(pixelsAt96, Dpi(), 96); }

  // The font, the grid and the window's size for the window's dots per inch; the window keeps its place
  // unless it has none yet, when it goes to the top right of the owner's screen, out of the way.
  void Arrange(const RECT* suggested = nullptr) {
    // The controls take the new font before the old one goes.
    GdiObject<HFONT> font(CreateFontW(-MulDiv(kFontPoints, Dpi(), 72), 0, 0, 0, FW_NORMAL, FALSE, FALSE,
                                      FALSE, SHIFTJIS_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                                      DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, L"MS UI Gothic"));
    // From here `font` holds the previous font, which is freed on return, after Place has handed
    // the new one to every control.
    std::swap(font, font_);
    // The columns start at 8 + 84 + 4 = 96, then 180 and 354; the box rows start at 28 and 54.
    int x = kMargin + kRowLabelWidth + kGap;
    for (std::size_t column = 0; column < kColumnWidths.size(); ++column) {
      Place(labels_[column], x, kMargin, kColumnWidths[column], kLabelHeight);
      int y = kMargin + kLabelHeight + kGap;
      for (std::size_t row = 0; row < kBoxIds.size(); ++row, y += kBoxHeight + kGap) {
        Place(GetDlgItem(hwnd_.get(), kBoxIds[row][column]), x, y, kColumnWidths[column], kBoxHeight);
      }
      x += kColumnWidths[column] + kGap;
    }
    int y = kMargin + kLabelHeight + kGap;
    for (std::size_t row = 0; row < kRowLabels.size(); ++row, y += kBoxHeight + kGap) {
      Place(labels_[kColumnLabels.size() + row], kMargin, y, kRowLabelWidth, kBoxHeight);
    }

    // The adjustment grows the rectangle outwards, so left and top turn negative and the outer
    // size is the difference of the edges.
    RECT frame{0, 0, Px(ClientWidth()), Px(ClientHeight())};
    AdjustWindowRectEx(&frame, kStyle, FALSE, kExStyle);
    const int width = frame.right - frame.left;
    const int height = frame.bottom - frame.top;
    // Only the position is taken from the suggested rectangle; the size comes from the grid.
    if (suggested != nullptr) {
      SetWindowPos(hwnd_.get(), nullptr, suggested->left, suggested->top, width, height,
                   SWP_NOZORDER | SWP_NOACTIVATE);
      return;
    }
    // The size field must be filled in, or GetMonitorInfoW fails.
    MONITORINFO monitor = {sizeof monitor};
    GetMonitorInfoW(MonitorFromWindow(owner_ != nullptr ? owner_ : hwnd_.get(), MONITOR_DEFAULTTOPRIMARY),
                    &monitor);
    SetWindowPos(hwnd_.get(), nullptr, monitor.rcWork.right - width - Px(16), monitor.rcWork.top + Px(16),
                 width, height, SWP_NOZORDER | SWP_NOACTIVATE);
  }

  // Moves without repainting: the first layout comes before the window shows, and WM_DPICHANGED
  // invalidates the window afterwards.
  void Place(HWND control, int x, int y, int width, int height) {
    MoveWindow(control, Px(x), Px(y), Px(width), Px(height), FALSE);
    SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font_.get()), FALSE);
  }

  LRESULT HandleMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
      // Taken over at this early message so that hwnd_ is valid for the messages that follow
      // during creation.
      case WM_NCCREATE: hwnd_.Reset(hwnd); break;
      case WM_TIMER:
        if (wParam == kPollTimerId) tool_.Tick();
        return 0;
      // The system uses the low four bits of wParam itself, so they are masked off before the
      // comparison.
      case WM_SYSCOMMAND:
        // Alt belongs to the capture gesture: letting it go must not open the window menu.
        if ((wParam & 0xFFF0) == SC_KEYMENU) return 0;
        break;
      case WM_DPICHANGED:
        Arrange(reinterpret_cast<const RECT*>(lParam));
        InvalidateRect(hwnd_.get(), nullptr, TRUE);
        return 0;
      // Kept from DefWindowProcW, which would destroy the window without asking the tool.
      case WM_CLOSE: tool_.Close(); return 0;
      case WM_DESTROY: tool_.Leave(); break;
      // The window is already going, so the handle is given up rather than destroyed again. This
      // also ends the modal loop when the window was destroyed by something other than Close.
      case WM_NCDESTROY: hwnd_.Release(); break;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
  }

  ScriptEditor& editor_;
  HWND owner_;
  DisabledOwner ownerState_;
  CaptureTool tool_;
  std::vector<HWND> labels_;
  GdiObject<HFONT> font_;
  // The UTF-8 texts last put into the boxes, indexed like kBoxIds.
  std::array<std::array<std::string, 3>, 2> shown_;
  SelectionFrame selection_;
  // Last, so that a window still there goes first, while the tool its last messages reach is still there.
  UniqueWindow hwnd_;
};

}  // namespace

// Returns only when the tool has closed, so the references need to stay valid just for this call.
void ShowCaptureTool(Platform& platform, InputChain& chain, HWND owner, ScriptEditor& editor,
                     CaptureMode mode) {
  CaptureWindow window(platform, chain, editor, mode, owner);
  window.Run();
}

}  // namespace tapwright
