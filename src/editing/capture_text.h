#pragma once
#include <string>
#include <string_view>

#include "editing/capture_mode.h"
#include "platform/html_document.h"
#include "platform/window_system.h"

// The script lines the capture tool builds for the window under the pointer.
namespace tapwright {

// What one capture is made of.
struct CaptureTarget {
  // The window under the pointer; 0 when there was none.
  WindowHandle window = 0;
  // Screen coordinates.
  ScreenPoint pointer;
  // window's caption as the tool shows it.
  std::string caption;
};

// How a GT line names the control it reads: the user's answer to kGetTextQuestion.
enum class GetTextAddress { kControlPath, kScreenPosition };

inline constexpr std::string_view kGetTextQuestion = "クラス→Yes\r\n位置→No";

// The text a capture in mode inserts, lines ended by CR LF; empty for a mode that inserts nothing.
std::string CaptureText(WindowSystem& windows, HtmlDocuments& html, CaptureMode mode,
                        const CaptureTarget& target, GetTextAddress address);

// The page's address, a wait of 1000 ms and an IP line that fills the page's filled-in fields again, for the
// page shown by view. A view without a page gives an empty address and an IP line without fields.
std::string FormCaptureText(WindowSystem& windows, HtmlDocuments& html, WindowHandle view);

}  // namespace tapwright
