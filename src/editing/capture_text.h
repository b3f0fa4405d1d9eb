#pragma once
#include <cstdint>
#include <optional>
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
  // The pixel at pointer as 0x00RRGGBB, read for the colour mode; nothing when the screen gave none.
  std::optional<std::uint32_t> colour;
};

// How a GT line names the control it reads: the user's answer to kGetTextQuestion.
enum class GetTextAddress { kControlPath, kScreenPosition };

inline constexpr std::string_view kGetTextQuestion = "クラス→Yes\r\n位置→No";

// The text a capture in mode inserts, lines ended by CR LF; empty for a mode that inserts nothing.
std::string CaptureText(WindowSystem& windows, HtmlDocuments& html, CaptureMode mode,
                        const CaptureTarget& target, GetTextAddress address);

inline constexpr std::string_view kCommaInSetTextWarning =
    "設定する文字に「,」が含まれています。STの行では最初の「,」までが文字で、残りはコントロールの指定として"
    "読まれるため、この行を再生しても文字は設定されません。";
inline constexpr std::string_view kUnreachableWindowWarning =
    "この行のウィンドウの指定では、取得したウィンドウが見つかりません（タイトルに改行が含まれているか、クラス"
    "名"
    "に「,」が含まれています）。";
inline constexpr std::string_view kUnreachableControlWarning =
    "この行のコントロールの指定では、取得したコントロールに届きません（ダイアログのタイトルやクラス名に「,"
    "」や"
    "改行が含まれているか、同じクラスのコントロールが前にあります）。";

inline constexpr std::string_view kUnreadableColourWarning =
    "この位置の色を読み取れませんでした。画面の外か、ほかの画面が前に出ています。";

// What the user has to be told of the line a capture in mode writes: why it will not do, when played, what it
// was captured for; empty when it will.
std::string CaptureWarning(WindowSystem& windows, CaptureMode mode, const CaptureTarget& target,
                           GetTextAddress address);

// The line that waits up to 10 seconds for the picture a script names by path, each channel within 16.
std::string PictureCaptureText(std::string_view scriptPath);

// The page's address, a wait of 1000 ms and an IP line that fills the page's filled-in fields again, for the
// page shown by view. A view without a page gives an empty address and an IP line without fields.
std::string FormCaptureText(WindowSystem& windows, HtmlDocuments& html, WindowHandle view);

}  // namespace tapwright
