#include "options/win32/hotkey_entry_control.h"

#include <commctrl.h>
#include <imm.h>

#include "platform/win32/ui/held_keys.h"
#include "platform/win32/ui/window_class.h"
#include "platform/win32/wide_text.h"

namespace tapwright {
namespace {

constexpr wchar_t kClassName[] = L"TapwrightHotkeyEntry";
constexpr int kEditId = 1;

DWORD AlignmentStyle(std::int32_t alignment) {
  switch (alignment) {
    case 1: return ES_RIGHT;
    case 2: return ES_CENTER;
    default: return ES_LEFT;
  }
}

// Characters the system made of a key already captured, waiting in the queue: a dialog would take an Alt+key
// character as a mnemonic of another control before the box could refuse it.
void DropPendingCharacters(HWND box) {
  MSG pending;
  for (const UINT message : {WM_CHAR, WM_DEADCHAR, WM_SYSCHAR, WM_SYSDEADCHAR}) {
    while (PeekMessageW(&pending, box, message, message, PM_REMOVE | PM_NOYIELD)) {
    }
  }
}

}  // namespace

HotkeyEntryControl::HotkeyEntryControl()
    : edit_(*this), entry_([](std::int32_t vk) { return IsKeyHeld(vk); }) {}

bool HotkeyEntryControl::Create(HWND parent, const HotkeyEntryArgs& args) {
  if (window_) return false;
  const HINSTANCE instance = GetModuleHandleW(nullptr);
  if (!RegisterWindowClass(instance, kClassName, BoundWindowProcedure<HotkeyEntryControl>, IDC_IBEAM,
                           reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1))) {
    return false;
  }
  // A control parent, so that the dialog keys reach the edit box inside.
  CreateWindowExW(WS_EX_CONTROLPARENT, kClassName, L"", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 0, 0,
                  parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(args.id)), instance, this);
  if (!window_) return false;
  if (!edit_.Create(window_.get(), args.alignment)) {
    window_.Reset();
    return false;
  }
  entry_.SetMode(static_cast<std::int32_t>(args.mode));
  if (args.tooltips != nullptr && !args.tooltip.empty()) {
    // The tooltip keeps a copy of the text.
    AddToolTip(args.tooltips, window_.get(), EditWindow(), Utf8ToWide(args.tooltip).c_str());
  }
  return true;
}

bool HotkeyEntryControl::KeyBox::Create(HWND container, std::int32_t alignment) {
  const HWND box = CreateWindowExW(
      WS_EX_CLIENTEDGE, L"EDIT", L"",
      WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL | ES_READONLY | AlignmentStyle(alignment), 0, 0, 0,
      0, container, reinterpret_cast<HMENU>(static_cast<INT_PTR>(kEditId)), GetModuleHandleW(nullptr),
      nullptr);
  if (!Adopt(box)) return false;
  // Keys, not what an input method composes of them, are what the box captures.
  ImmAssociateContextEx(box, nullptr, 0);
  return true;
}

std::string HotkeyEntryControl::Text() const {
  const HWND box = EditWindow();
  if (box == nullptr) return entry_.Text();
  const int length = GetWindowTextLengthW(box);
  std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
  text.resize(static_cast<std::size_t>(GetWindowTextW(box, text.data(), length + 1)));
  return WideToUtf8(text);
}

void HotkeyEntryControl::SetKeyCode(std::int32_t keyCode) {
  entry_.SetKeyCode(keyCode);
  ShowText();
}

void HotkeyEntryControl::SetModifiers(std::int32_t modifiers) {
  entry_.SetModifiers(modifiers);
  ShowText();
}

void HotkeyEntryControl::SetText(std::string_view text) {
  entry_.SetText(text);
  ShowText();
}

void HotkeyEntryControl::SetBackColor(COLORREF color) {
  backColor_ = color;
  backBrush_.Reset(CreateSolidBrush(color));
  if (EditWindow() != nullptr) InvalidateRect(EditWindow(), nullptr, TRUE);
}

void HotkeyEntryControl::SetFont(HFONT font) { edit_.SetFont(font); }

void HotkeyEntryControl::OnKeyDown(std::int32_t keyCode) {
  entry_.CaptureKey(keyCode, HeldShiftState());
  ShowText();
}

void HotkeyEntryControl::ShowText() {
  const HWND box = EditWindow();
  if (box == nullptr) return;
  SetWindowTextW(box, Utf8ToWide(entry_.Text()).c_str());
  // The caret after the combination, where a typed text would end.
  const LRESULT end = GetWindowTextLengthW(box);
  SendMessageW(box, EM_SETSEL, static_cast<WPARAM>(end), end);
}

LRESULT HotkeyEntryControl::HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_NCCREATE: window_.Reset(window); break;
    case WM_NCDESTROY: window_.Release(); break;
    case WM_SIZE:
      if (EditWindow() != nullptr) MoveWindow(EditWindow(), 0, 0, LOWORD(lParam), HIWORD(lParam), TRUE);
      return 0;
    case WM_SETFOCUS:
      if (EditWindow() != nullptr) SetFocus(EditWindow());
      return 0;
    case WM_COMMAND: ReflectCommand(wParam, lParam); return 0;
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC: {
      // The read-only box asks with WM_CTLCOLORSTATIC.
      if (reinterpret_cast<HWND>(lParam) != EditWindow()) break;
      if (!backBrush_) backBrush_.Reset(CreateSolidBrush(backColor_));
      const HDC dc = reinterpret_cast<HDC>(wParam);
      SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
      SetBkColor(dc, backColor_);
      return reinterpret_cast<LRESULT>(backBrush_.get());
    }
    default: break;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

bool HotkeyEntryControl::KeyBox::OnCommand(int code) {
  if (code != EN_SETFOCUS && code != EN_KILLFOCUS) return false;
  if (owner_.onFocusChange) owner_.onFocusChange(code == EN_SETFOCUS);
  return true;
}

bool HotkeyEntryControl::KeyBox::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  switch (message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
      owner_.OnKeyDown(static_cast<std::int32_t>(wParam));
      DropPendingCharacters(Window());
      result = 0;
      return true;
    // Typed characters never enter; Alt's release and Alt+key's character would open the window's menu.
    case WM_CHAR:
    case WM_DEADCHAR:
    case WM_SYSCHAR:
    case WM_SYSDEADCHAR:
    case WM_SYSKEYUP: result = 0; return true;
    case WM_GETDLGCODE: result = DialogCode(reinterpret_cast<const MSG*>(lParam)); return true;
    default: return false;
  }
}

LRESULT HotkeyEntryControl::KeyBox::DialogCode(const MSG* message) const {
  // What a single-line edit box answers for itself.
  constexpr LRESULT kEditCode = DLGC_WANTCHARS | DLGC_WANTARROWS | DLGC_HASSETSEL;
  // Plain Tab and Shift+Tab are left to the dialog, which moves the focus; every other key, Enter and Esc
  // too, is the box's to capture.
  const bool navigates = message != nullptr && message->message == WM_KEYDOWN && message->wParam == VK_TAB &&
                         !IsKeyHeld(VK_CONTROL) && !IsKeyHeld(VK_MENU);
  return navigates ? kEditCode : kEditCode | DLGC_WANTALLKEYS;
}

}  // namespace tapwright
