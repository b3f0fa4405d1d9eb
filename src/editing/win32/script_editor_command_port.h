#pragma once
#include "editing/command_insertion.h"
#include "editing/win32/script_editor.h"

namespace tapwright {

// The command menu's reach into the real script editor; its dialogs are modal to the editor's top window.
class ScriptEditorCommandPort final : public CommandInsertionPort {
 public:
  explicit ScriptEditorCommandPort(ScriptEditor& editor) : editor_(editor) {}

  bool EditorLocked() override;
  std::string EditorText() override;
  void ReplaceEditorText(std::string_view text) override;
  void ReplaceRange(const TextEdit& edit) override;
  std::int32_t SelStart() override;
  std::int32_t SelLength() override;
  std::optional<std::string> InputBox(std::string_view title, std::string_view prompt) override;
  bool ConfirmOkCancel(std::string_view text) override;
  WindowHandle DialogOwner() override;

 private:
  HWND Owner() const;

  ScriptEditor& editor_;
};

}  // namespace tapwright
