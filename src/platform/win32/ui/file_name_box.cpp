#include "platform/win32/ui/file_name_box.h"

#include <shellapi.h>

#include "platform/shift_state.h"
#include "platform/win32/ui/held_keys.h"
#include "platform/win32/ui/window_class.h"
#include "platform/win32/wide_text.h"

namespace tapwright {
namespace {

// The shift state of a key-down is exactly Ctrl: neither Shift nor Alt with it.
bool OnlyCtrlHeld() { return HeldShiftState() == kShiftStateCtrl; }

std::vector<std::string> DroppedFiles(HDROP drop) {
  std::vector<std::string> files;
  const UINT count = DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
  for (UINT i = 0; i < count; ++i) {
    std::wstring name(DragQueryFileW(drop, i, nullptr, 0) + 1, L'\0');
    name.resize(DragQueryFileW(drop, i, name.data(), static_cast<UINT>(name.size())));
    files.push_back(WideToUtf8(name));
  }
  return files;
}

}  // namespace

bool FileNameBox::Create(HWND parent, int id, std::string_view tooltip, HWND tooltips) {
  const HWND box =
      CreateWindowExW(WS_EX_CLIENTEDGE | WS_EX_ACCEPTFILES, L"EDIT", L"",
                      WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL, 0, 0, 0, 0, parent,
                      reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr), nullptr);
  if (!Adopt(box)) return false;
  if (tooltips != nullptr && !tooltip.empty()) AddToolTip(tooltips, parent, box, Utf8ToWide(tooltip).c_str());
  return true;
}

std::string FileNameBox::Text() const {
  const int length = GetWindowTextLengthW(Window());
  std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
  text.resize(static_cast<std::size_t>(GetWindowTextW(Window(), text.data(), length + 1)));
  return WideToUtf8(text);
}

void FileNameBox::SetText(std::string_view text) { SetWindowTextW(Window(), Utf8ToWide(text).c_str()); }

bool FileNameBox::OnCommand(int code) {
  if (code != EN_SETFOCUS && code != EN_KILLFOCUS) return false;
  if (onFocusChange) onFocusChange(code == EN_SETFOCUS);
  return true;
}

bool FileNameBox::OnMessage(UINT message, WPARAM wParam, LPARAM, LRESULT& result) {
  switch (message) {
    case WM_KEYDOWN:
      if (wParam != 'A' || !OnlyCtrlHeld()) return false;
      SendMessageW(Window(), EM_SETSEL, 0, -1);
      result = 0;
      return true;
    case WM_CHAR:
      // The character Ctrl+A makes would only beep.
      if (wParam != 1) return false;
      result = 0;
      return true;
    case WM_DROPFILES: {
      const auto drop = reinterpret_cast<HDROP>(wParam);
      const std::vector<std::string> files = DroppedFiles(drop);
      DragFinish(drop);
      if (!files.empty() && onDrop) onDrop(files);
      result = 0;
      return true;
    }
    default: return false;
  }
}

}  // namespace tapwright
