#include "editing/win32/script_editor_command_port.h"

#include "editing/win32/input_box.h"
#include "platform/win32/wide_text.h"

namespace tapwright {

bool ScriptEditorCommandPort::EditorLocked() { return editor_.Locked(); }

std::string ScriptEditorCommandPort::EditorText() { return editor_.Text(); }

void ScriptEditorCommandPort::ReplaceEditorText(std::string_view text) { editor_.ReplaceText(text); }

void ScriptEditorCommandPort::ReplaceRange(const TextEdit& edit) {
  editor_.ReplaceRange(static_cast<std::int32_t>(edit.start), static_cast<std::int32_t>(edit.length),
                       edit.text, true);
}

std::int32_t ScriptEditorCommandPort::SelStart() { return editor_.SelStart(); }

std::int32_t ScriptEditorCommandPort::SelLength() { return editor_.SelLength(); }

std::optional<std::string> ScriptEditorCommandPort::InputBox(std::string_view title,
                                                             std::string_view prompt) {
  return ShowInputBox(Owner(), title, prompt);
}

bool ScriptEditorCommandPort::ConfirmOkCancel(std::string_view text) {
  // Cancel, Esc, closing the box and a failure to show it (MessageBoxW then returns 0) all give
  // false.
  return MessageBoxW(Owner(), Utf8ToWide(text).c_str(), L"Tapwright", MB_OKCANCEL) == IDOK;
}

WindowHandle ScriptEditorCommandPort::DialogOwner() {
  return static_cast<WindowHandle>(reinterpret_cast<std::uintptr_t>(Owner()));
}

// Looked up on every call, because the editor is a child window; GA_ROOT climbs parents but not
// owners, so it stops at the top-level window around the editor.
HWND ScriptEditorCommandPort::Owner() const { return GetAncestor(editor_.Window(), GA_ROOT); }

}  // namespace tapwright
