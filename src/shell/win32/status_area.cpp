#include "shell/win32/status_area.h"

#include <commctrl.h>

#include "platform/win32/ui/window_dpi.h"
#include "platform/win32/wide_text.h"
#include "text/wrap_text.h"

namespace tapwright {
namespace {

// Around the messages, at 96 DPI.
constexpr int kMessageMargin = 4;

bool IsShown(HWND part) { return (GetWindowLongPtrW(part, GWL_STYLE) & WS_VISIBLE) != 0; }

}  // namespace

void StatusArea::Create(HWND parent, HINSTANCE instance) {
  // SBARS_SIZEGRIP would draw a grip over the editor's corner while the window is maximised.
  bar_ = CreateWindowExW(0, STATUSCLASSNAMEW, L"", WS_CHILD, 0, 0, 0, 0, parent, nullptr, instance, nullptr);
  // The lines come broken to fit: the control must not break them again.
  messages_ = CreateWindowExW(0, L"Static", L"", WS_CHILD | SS_LEFTNOWORDWRAP | SS_NOPREFIX, 0, 0, 0, 0,
                              parent, nullptr, instance, nullptr);
}

void StatusArea::SetFont(HFONT font) {
  font_ = font;
  SendMessageW(bar_, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
  SendMessageW(messages_, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
}

bool StatusArea::SetFileText(std::string_view text) {
  fileText_ = text;
  LayOutParts();
  SetWindowTextW(bar_, Utf8ToWide(text).c_str());
  const bool shown = !text.empty();
  if (shown == IsShown(bar_)) return false;
  ShowPart(bar_, shown);
  return true;
}

void StatusArea::SetLineText(std::string_view text) {
  lineText_ = text;
  LayOutParts();
  if (!lineText_.empty())
    SendMessageW(bar_, SB_SETTEXTW, 1, reinterpret_cast<LPARAM>(Utf8ToWide(lineText_).c_str()));
}

void StatusArea::LayOutParts() {
  if (lineText_.empty()) {
    int whole = -1;
    SendMessageW(bar_, SB_SETPARTS, 1, reinterpret_cast<LPARAM>(&whole));
    return;
  }
  const HDC dc = GetDC(bar_);
  const HGDIOBJ oldFont = SelectObject(dc, font_ != nullptr ? font_ : GetStockObject(DEFAULT_GUI_FONT));
  const std::wstring wide = Utf8ToWide(fileText_);
  SIZE size{};
  GetTextExtentPoint32W(dc, wide.c_str(), static_cast<int>(wide.size()), &size);
  SelectObject(dc, oldFont);
  ReleaseDC(bar_, dc);
  int parts[2] = {static_cast<int>(size.cx) + ScaleTo(WindowDpi(bar_), 16), -1};
  SendMessageW(bar_, SB_SETPARTS, 2, reinterpret_cast<LPARAM>(parts));
}

void StatusArea::SetMessages(std::string_view text) {
  messageText_ = text;
  ShowPart(messages_, !text.empty());
}

void StatusArea::ShowPart(HWND part, bool shown) {
  if (shown) SetWindowPos(part, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  ShowWindow(part, shown ? SW_SHOW : SW_HIDE);
}

int StatusArea::Place(int clientWidth, int clientHeight) {
  int height = 0;
  if (IsShown(bar_)) {
    // The bar sizes and places itself along the bottom when its parent's size changes.
    SendMessageW(bar_, WM_SIZE, 0, 0);
    RECT bar;
    GetWindowRect(bar_, &bar);
    height = bar.bottom - bar.top;
  }
  if (!IsShown(messages_)) return height;

  const int margin = ScaleTo(WindowDpi(messages_), kMessageMargin);
  const int width = clientWidth - 2 * margin;
  const HDC dc = GetDC(messages_);
  const HGDIOBJ oldFont = SelectObject(dc, font_ != nullptr ? font_ : GetStockObject(DEFAULT_GUI_FONT));
  const auto widthOf = [dc](std::string_view piece) {
    const std::wstring wide = Utf8ToWide(piece);
    SIZE size{};
    GetTextExtentPoint32W(dc, wide.c_str(), static_cast<int>(wide.size()), &size);
    return static_cast<std::int32_t>(size.cx);
  };
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc, &metrics);
  const std::vector<std::string> lines = WrapText(messageText_, width, widthOf);
  SelectObject(dc, oldFont);
  ReleaseDC(messages_, dc);

  std::wstring shown;
  for (const std::string& line : lines) {
    if (!shown.empty()) shown += L"\r\n";
    shown += Utf8ToWide(line);
  }
  SetWindowTextW(messages_, shown.c_str());
  const int textHeight = static_cast<int>(lines.size()) * metrics.tmHeight;
  MoveWindow(messages_, margin, clientHeight - height - margin - textHeight, width, textHeight, TRUE);
  return height + textHeight + 2 * margin;
}

}  // namespace tapwright
