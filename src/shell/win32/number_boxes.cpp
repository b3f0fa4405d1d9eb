#include "shell/win32/number_boxes.h"

#include <commctrl.h>

#include "platform/win32/ui/window_class.h"
#include "platform/win32/ui/window_dpi.h"
#include "platform/win32/wide_text.h"
#include "shell/main_layout.h"

namespace tapwright {
namespace {

constexpr wchar_t kClassName[] = L"TapwrightPanel";
constexpr COLORREF kFocusedBox = RGB(170, 255, 255);
constexpr COLORREF kFocusedLabel = RGB(0, 0, 255);
// The spin box's width at 96 dpi, which Wine's control keeps at every scale.
constexpr int kSpinWidth = 16;

struct BoxDesign {
  const wchar_t* label;
  const wchar_t* text;
  const wchar_t* tip;
  // What the box takes, as its tooltip says.
  NumberRange range;
  // The spin box's; the box itself takes the range.
  NumberRange spinRange;
};
constexpr BoxDesign kBoxes[kNumberBoxCount] = {
    {L"ﾙｰﾌﾟ", L"1", L"ループ再生する回数(0～9999)", kRepeatCountRange, {1, 9999}},
    {L"間隔", L"100", L"連打機能の連打間隔(1～9999ms)", kIntervalRange, {1, 9999}},
    {L"速度", L"100", L"再生の速度(25～400%、100 が記録どおり)", kSpeedRange, kSpeedRange},
};

// Widens a spin box that the control placed at its buddy's right edge to this width, taking the extra
// pixels from the buddy.
void WidenSpin(HWND spin, HWND buddy, int width) {
  RECT spinRect;
  RECT buddyRect;
  GetWindowRect(spin, &spinRect);
  GetWindowRect(buddy, &buddyRect);
  // With a spin box of 17 pixels and a wanted width of 24, extra is 7: the box loses 7 pixels and
  // the spin box starts 7 further left, so the right edge stays in place.
  const int extra = width - (spinRect.right - spinRect.left);
  if (extra <= 0) return;
  // GetWindowRect gives screen coordinates but MoveWindow wants those of the parent. The count of
  // 2 converts both corners of the rectangle.
  MapWindowPoints(nullptr, GetParent(spin), reinterpret_cast<POINT*>(&spinRect), 2);
  MapWindowPoints(nullptr, GetParent(buddy), reinterpret_cast<POINT*>(&buddyRect), 2);
  MoveWindow(buddy, buddyRect.left, buddyRect.top, buddyRect.right - buddyRect.left - extra,
             buddyRect.bottom - buddyRect.top, TRUE);
  MoveWindow(spin, spinRect.left - extra, spinRect.top, width, spinRect.bottom - spinRect.top, TRUE);
}

}  // namespace

bool NumberBoxes::Create(HWND parent, HINSTANCE instance, HWND tooltips) {
  RegisterWindowClass(instance, kClassName, BoundWindowProcedure<NumberBoxes>, IDC_ARROW,
                      reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1));
  cyan_.Reset(CreateSolidBrush(kFocusedBox));
  white_.Reset(CreateSolidBrush(RGB(255, 255, 255)));
  // Clipped by its siblings: the status bar, when shown, covers the panel's last few twips.
  frame_ = CreateWindowExW(WS_EX_CONTROLPARENT, kClassName, L"",
                           WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, 0, 0, 0, 0, parent,
                           nullptr, instance, this);
  if (frame_ == nullptr) return false;
  for (int i = 0; i < kNumberBoxCount; ++i) {
    labels_[i] =
        CreateWindowExW(0, L"STATIC", kBoxes[i].label, WS_CHILD | WS_VISIBLE | SS_NOTIFY | SS_CENTERIMAGE, 0,
                        0, 0, 0, frame_, nullptr, instance, nullptr);
    SetWindowSubclass(labels_[i], BoundSubclassProcedure<NumberBoxes>, 1, reinterpret_cast<DWORD_PTR>(this));
    boxes_[i] = CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", kBoxes[i].text,
                                WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_RIGHT, 0, 0, 0, 0, frame_,
                                reinterpret_cast<HMENU>(static_cast<INT_PTR>(300 + i)), instance, nullptr);
    SendMessageW(boxes_[i], EM_LIMITTEXT, static_cast<WPARAM>(DigitsOf(kBoxes[i].range)), 0);
    AddToolTip(tooltips, frame_, boxes_[i], kBoxes[i].tip);
  }
  for (const HWND box : boxes_) {
    if (box == nullptr) return false;
  }
  return true;
}

std::string NumberBoxes::Text(int index) const {
  const int length = GetWindowTextLengthW(boxes_[index]);
  std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
  // The buffer has room for the terminating zero. The second resize cuts it to the characters
  // really copied, as the announced length may be too large.
  text.resize(static_cast<std::size_t>(GetWindowTextW(boxes_[index], text.data(), length + 1)));
  return WideToUtf8(text);
}

void NumberBoxes::SetText(int index, std::string_view text) {
  SetWindowTextW(boxes_[index], Utf8ToWide(text).c_str());
}

void NumberBoxes::SetLocked(int index, bool locked) {
  SendMessageW(boxes_[index], EM_SETREADONLY, locked, 0);
}

void NumberBoxes::SetFont(HFONT font) {
  for (int i = 0; i < kNumberBoxCount; ++i) {
    SendMessageW(labels_[i], WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
    SendMessageW(boxes_[i], WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
  }
}

void NumberBoxes::Arrange(std::uint32_t dpi) {
  const std::array<NumberPanelRow, kNumberBoxCount> rows = LayOutNumberPanel(dpi);
  for (int i = 0; i < kNumberBoxCount; ++i) {
    const PixelRect& label = rows[i].label;
    const PixelRect& box = rows[i].box;
    MoveWindow(labels_[i], label.left, label.top, label.width, label.height, TRUE);
    MoveWindow(boxes_[i], box.left, box.top, box.width, box.height, TRUE);
    // The spin box sits at the buddy's right edge and has to follow it.
    const HWND spin = spin_[i].get();
    if (spin == nullptr) continue;
    SendMessageW(spin, UDM_SETBUDDY, reinterpret_cast<WPARAM>(boxes_[i]), 0);
    WidenSpin(spin, boxes_[i], ScaleTo(static_cast<int>(dpi), kSpinWidth));
  }
}

void NumberBoxes::BringIntoRange(int index) {
  const std::string typed = Text(index);
  const std::string shown = NumberInRange(typed, kBoxes[index].range);
  // An unchanged number is not written back, which spares the box a needless change notification
  // and repaint.
  if (shown != typed) SetWindowTextW(boxes_[index], Utf8ToWide(shown).c_str());
}

void NumberBoxes::CreateSpinBoxes(HINSTANCE instance) {
  for (int i = 0; i < kNumberBoxCount; ++i) {
    const NumberRange spin = kBoxes[i].spinRange;
    // The box may already hold a value of its own (the speed read from the settings).
    const std::string shown = NumberInRange(Text(i), spin);
    spin_[i].Reset(CreateUpDown(frame_, boxes_[i], spin.highest, spin.lowest, std::stoi(shown), instance));
  }
}

void NumberBoxes::DestroySpinBoxes() {
  for (UniqueWindow& spin : spin_) spin.Reset();
}

void NumberBoxes::AllowDigitsOnly() {
  // ES_NUMBER stops other characters from being typed but not from being pasted; those are left to
  // BringIntoRange.
  for (HWND box : boxes_) SetWindowLongPtrW(box, GWL_STYLE, GetWindowLongPtrW(box, GWL_STYLE) | ES_NUMBER);
}

HWND CreateUpDown(HWND parent, HWND buddy, int upper, int lower, int position, HINSTANCE instance) {
  // UDS_SETBUDDYINT writes the position into the buddy, and UDS_NOTHOUSANDS keeps 1000 from
  // appearing with a separator.
  HWND spin = CreateWindowExW(0, UPDOWN_CLASSW, L"",
                              WS_CHILD | WS_VISIBLE | UDS_NOTHOUSANDS | UDS_ALIGNRIGHT | UDS_SETBUDDYINT, 0,
                              0, 0, 0, parent, nullptr, instance, nullptr);
  if (spin == nullptr) return nullptr;
  // Buddy and range come before the position, which is limited to the range and then written to
  // the buddy. UDM_SETRANGE32 takes the lower bound first, unlike this function.
  SendMessageW(spin, UDM_SETBUDDY, reinterpret_cast<WPARAM>(buddy), 0);
  SendMessageW(spin, UDM_SETRANGE32, lower, upper);
  SendMessageW(spin, UDM_SETPOS32, 0, position);
  return spin;
}

int NumberBoxes::IndexOf(HWND control) const {
  for (int i = 0; i < kNumberBoxCount; ++i) {
    if (control == boxes_[i] || control == labels_[i]) return i;
  }
  return -1;
}

LRESULT NumberBoxes::HandleSubclassMessage(HWND label, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR) {
  if (message == WM_RBUTTONDOWN && onRightClick) {
    onRightClick();
    return 0;
  }
  return DefSubclassProc(label, message, wParam, lParam);
}

LRESULT NumberBoxes::HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_NCCREATE: frame_ = window; break;
    case WM_NCDESTROY:
      // The spin boxes went with the panel.
      for (UniqueWindow& spin : spin_) spin.Release();
      break;
    case WM_COMMAND: {
      const int index = IndexOf(reinterpret_cast<HWND>(lParam));
      const int code = HIWORD(wParam);
      if (index >= 0 && (code == EN_SETFOCUS || code == EN_KILLFOCUS)) {
        focused_ = code == EN_SETFOCUS ? index : -1;
        if (code == EN_KILLFOCUS) BringIntoRange(index);
        InvalidateRect(boxes_[index], nullptr, TRUE);
        InvalidateRect(labels_[index], nullptr, TRUE);
      }
      return 0;
    }
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC: {
      // A read-only box asks with WM_CTLCOLORSTATIC too.
      const HWND control = reinterpret_cast<HWND>(lParam);
      const int index = IndexOf(control);
      if (index < 0) break;
      const HDC dc = reinterpret_cast<HDC>(wParam);
      const bool focused = focused_ == index;
      if (control == boxes_[index]) {
        SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
        SetBkColor(dc, focused ? kFocusedBox : RGB(255, 255, 255));
        return reinterpret_cast<LRESULT>(focused ? cyan_.get() : white_.get());
      }
      SetTextColor(dc, focused ? kFocusedLabel : RGB(0, 0, 0));
      SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
      return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
    }
    case WM_RBUTTONDOWN:
      if (onRightClick) onRightClick();
      return 0;
    default: break;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace tapwright
