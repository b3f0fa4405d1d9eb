#pragma once
#include <windows.h>

#include "editing/capture_mode.h"
#include "editing/win32/script_editor.h"
#include "input/input_chain.h"
#include "platform/platform.h"

namespace tapwright {

// The capture tool's window class, and the ids of its boxes: the window under the pointer, then its
// top-level window, each as handle, class name and caption.
inline constexpr wchar_t kCaptureWindowClass[] = L"TapwrightCaptureTool";
inline constexpr int kCaptureChildHandleBox = 100;
inline constexpr int kCaptureChildClassBox = 101;
inline constexpr int kCaptureChildCaptionBox = 102;
inline constexpr int kCaptureRootHandleBox = 103;
inline constexpr int kCaptureRootClassBox = 104;
inline constexpr int kCaptureRootCaptionBox = 105;

// Shows the capture tool modally over owner, on the chain's capture stage while it is shown; the line it
// captures goes into the editor at the caret.
void ShowCaptureTool(Platform& platform, InputChain& chain, HWND owner, ScriptEditor& editor,
                     CaptureMode mode);

}  // namespace tapwright
