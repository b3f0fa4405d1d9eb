#pragma once
#include <windows.h>

#include <optional>
#include <string>
#include <string_view>

namespace tapwright {

// A modal box that asks for one line of text: the prompt, an edit box holding initial (selected, so typing
// replaces it), "OK" and "キャンセル". Enter is OK, Esc and the close box cancel. owner is disabled while it
// shows. The typed text (UTF-8), or nothing when the user cancelled.
std::optional<std::string> ShowInputBox(HWND owner, std::string_view title, std::string_view prompt,
                                        std::string_view initial = {});

// The window class of the box, for whoever must find it.
inline constexpr wchar_t kInputBoxClassName[] = L"TapwrightInputBox";

}  // namespace tapwright
