#include "platform/win32/ui/time_picker.h"

#include <commctrl.h>

#include "platform/win32/wide_text.h"

namespace tapwright {

HWND CreateTimePicker(HWND container, DWORD style) {
  INITCOMMONCONTROLSEX classes{sizeof classes, ICC_DATE_CLASSES};
  if (!InitCommonControlsEx(&classes)) return nullptr;
  RECT inner;
  if (container == nullptr || !GetClientRect(container, &inner)) return nullptr;
  const HWND picker = CreateWindowExW(
      0, DATETIMEPICK_CLASSW, L"",
      style | WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_BORDER | WS_TABSTOP, 0, 0,
      inner.right, inner.bottom, container, nullptr, GetModuleHandleW(nullptr), nullptr);
  // Callers keep the picker's text: in the user's own time format (with AM/PM, say) it could not be read
  // back as a time.
  if (picker != nullptr) SendMessageW(picker, DTM_SETFORMATW, 0, reinterpret_cast<LPARAM>(L"H:mm:ss"));
  return picker;
}

bool SetPickerTime(HWND picker, int hour, int minute, int second) {
  SYSTEMTIME time;
  GetLocalTime(&time);
  time.wHour = static_cast<WORD>(hour);
  time.wMinute = static_cast<WORD>(minute);
  time.wSecond = static_cast<WORD>(second);
  time.wMilliseconds = 0;
  if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) return false;
  return SendMessageW(picker, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&time)) != 0;
}

std::string PickerText(HWND picker) {
  wchar_t text[1024] = {};
  SendMessageW(picker, WM_GETTEXT, 1024, reinterpret_cast<LPARAM>(text));
  text[1023] = L'\0';
  return WideToUtf8(text);
}

}  // namespace tapwright
