#include "editing/win32/input_box.h"

#include "platform/win32/ui/bound_window.h"
#include "platform/win32/ui/button.h"
#include "platform/win32/ui/control.h"
#include "platform/win32/ui/gdi_object.h"
#include "platform/win32/ui/modal_loop.h"
#include "platform/win32/ui/unique_handle.h"
#include "platform/win32/ui/window_class.h"
#include "platform/win32/ui/window_dpi.h"
#include "platform/win32/ui/window_placement.h"
#include "platform/win32/wide_text.h"

namespace tapwright {
namespace {

constexpr int kEditId = 100;
constexpr int kPromptId = 101;

// The layout at 96 dpi, in pixels of the client area.
constexpr int kClientWidth = 360;
constexpr int kClientHeight = 132;
constexpr int kMargin = 10;
constexpr int kButtonWidth = 76;
constexpr int kButtonHeight = 24;
constexpr int kEditHeight = 22;

class InputBox {
 public:
  std::optional<std::string> Run(HWND owner, std::string_view title, std::string_view prompt,
                                 std::string_view initial);
  LRESULT HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

 private:
  void CreateControls(std::string_view prompt, std::string_view initial);
  int Scale(int pixels) const { return MulDiv(pixels, dpi_, 96); }
  void Finish(bool accepted);

  UniqueWindow window_;
  HWND prompt_ = nullptr;
  HWND edit_ = nullptr;
  Button ok_;
  Button cancel_;
  GdiObject<HFONT> font_;
  int dpi_ = 96;
  bool done_ = false;
  std::optional<std::string> answer_;
};

// The system's message font at 9 points, as the main window's controls have it.
GdiObject<HFONT> MessageFont(int dpi) {
  NONCLIENTMETRICSW metrics = {sizeof metrics};
  SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
  LOGFONTW face = metrics.lfMessageFont;
  // A negative height asks for the character height without the leading, and a point is 1/72 inch:
  // 9 points are -12 at 96 dpi and -18 at 144.
  face.lfHeight = -MulDiv(9, dpi, 72);
  return GdiObject<HFONT>(CreateFontIndirectW(&face));
}

std::optional<std::string> InputBox::Run(HWND owner, std::string_view title, std::string_view prompt,
                                         std::string_view initial) {
  const HINSTANCE instance = GetModuleHandleW(nullptr);
  if (!RegisterWindowClass(instance, kInputBoxClassName, BoundWindowProcedure<InputBox>, IDC_ARROW,
                           reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1))) {
    return std::nullopt;
  }
  dpi_ = WindowDpi(owner);
  constexpr DWORD kStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
  constexpr DWORD kExStyle = WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT;
  RECT frame = {0, 0, Scale(kClientWidth), Scale(kClientHeight)};
  AdjustWindowRectEx(&frame, kStyle, FALSE, kExStyle);
  const int width = frame.right - frame.left;
  const int height = frame.bottom - frame.top;
  const POINT at = CentredOverOwner(owner, width, height);
  if (CreateWindowExW(kExStyle, kInputBoxClassName, Utf8ToWide(title).c_str(), kStyle, at.x, at.y, width,
                      height, owner, nullptr, instance, this) == nullptr) {
    return std::nullopt;
  }
  CreateControls(prompt, initial);

  DisabledOwner disabledOwner(owner);
  ShowWindow(window_.get(), SW_SHOW);
  SetFocus(edit_);
  RunModalLoop(
      window_.get(), [this] { return !done_; },
      [this](MSG& message) { return IsDialogMessageW(window_.get(), &message) != FALSE; });
  disabledOwner.Enable();
  window_.Reset();
  return answer_;
}

void InputBox::CreateControls(std::string_view prompt, std::string_view initial) {
  const HINSTANCE instance = GetModuleHandleW(nullptr);
  const int buttonLeft = kClientWidth - kMargin - kButtonWidth;
  prompt_ = CreateWindowExW(0, L"STATIC", Utf8ToWide(prompt).c_str(), WS_CHILD | WS_VISIBLE | SS_NOPREFIX,
                            Scale(kMargin), Scale(kMargin), Scale(buttonLeft - 2 * kMargin),
                            Scale(kClientHeight - 3 * kMargin - kEditHeight), window_.get(),
                            reinterpret_cast<HMENU>(static_cast<INT_PTR>(kPromptId)), instance, nullptr);
  ok_.Create(window_.get(), {.caption = "OK", .id = IDOK});
  cancel_.Create(window_.get(), {.caption = "キャンセル", .id = IDCANCEL});
  MoveWindow(ok_.Window(), Scale(buttonLeft), Scale(kMargin), Scale(kButtonWidth), Scale(kButtonHeight),
             FALSE);
  MoveWindow(cancel_.Window(), Scale(buttonLeft), Scale(kMargin + kButtonHeight + 6), Scale(kButtonWidth),
             Scale(kButtonHeight), FALSE);
  SendMessageW(ok_.Window(), BM_SETSTYLE, BS_DEFPUSHBUTTON, FALSE);
  ok_.onClick = [this] { Finish(true); };
  cancel_.onClick = [this] { Finish(false); };
  edit_ = CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", Utf8ToWide(initial).c_str(),
                          WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL, Scale(kMargin),
                          Scale(kClientHeight - kMargin - kEditHeight), Scale(kClientWidth - 2 * kMargin),
                          Scale(kEditHeight), window_.get(),
                          reinterpret_cast<HMENU>(static_cast<INT_PTR>(kEditId)), instance, nullptr);
  SendMessageW(edit_, EM_SETSEL, 0, -1);
  // The edit box first in the Tab order, as the focus starts there.
  SetWindowPos(edit_, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  font_ = MessageFont(dpi_);
  for (const HWND control : {prompt_, edit_, ok_.Window(), cancel_.Window()})
    SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font_.get()), FALSE);
}

void InputBox::Finish(bool accepted) {
  if (accepted) {
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(edit_)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(edit_, text.data(), static_cast<int>(text.size()))));
    answer_ = WideToUtf8(text);
  }
  done_ = true;
  // A message sent from another thread ends no GetMessage: this one wakes the loop.
  PostMessageW(window_.get(), WM_NULL, 0, 0);
}

LRESULT InputBox::HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_NCCREATE: window_.Reset(window); break;
    case WM_COMMAND:
      if (ReflectCommand(wParam, lParam)) return 0;
      // Enter and Esc from the dialog manager, when they name no button of ours.
      if (LOWORD(wParam) == IDOK) Finish(true);
      if (LOWORD(wParam) == IDCANCEL) Finish(false);
      return 0;
    case DM_GETDEFID:
      // Enter presses the focused button, else OK.
      return MAKELRESULT(GetFocus() == cancel_.Window() ? IDCANCEL : IDOK, DC_HASDEFID);
    case WM_CLOSE: Finish(false); return 0;
    case WM_DESTROY: window_.Release(); break;
    default: break;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace

std::optional<std::string> ShowInputBox(HWND owner, std::string_view title, std::string_view prompt,
                                        std::string_view initial) {
  InputBox box;
  return box.Run(owner, title, prompt, initial);
}

}  // namespace tapwright
