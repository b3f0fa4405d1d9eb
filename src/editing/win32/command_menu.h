#pragma once
#include <windows.h>

#include <functional>

#include "editing/capture_mode.h"
#include "editing/command_insertion.h"
#include "editing/win32/script_editor.h"
#include "editing/win32/script_editor_command_port.h"
#include "platform/file_dialogs.h"
#include "platform/processes.h"

namespace tapwright {

// The menu ids of the command menu's items: the first plus the item's number.
inline constexpr int kCommandMenuIdFirst = 2000;
inline constexpr int kCommandMenuIdLast = 2999;

// The command menu "命令(&C)" over the script editor: its items, and what their WM_COMMAND ids do.
class CommandMenu {
 public:
  CommandMenu(ScriptEditor& editor, FileDialogs& dialogs, Processes& processes);
  CommandMenu(const CommandMenu&) = delete;
  CommandMenu& operator=(const CommandMenu&) = delete;

  // Shows the capture tool in that mode; the items that open it do nothing while it is not set.
  std::function<void(CaptureMode)> onCapture;

  // Appends the items and submenus to menu, an empty popup that the bar and the editor show.
  void Fill(HMENU menu) const;
  // False for an id that is none of the menu's items.
  bool OnCommand(int id);

 private:
  ScriptEditorCommandPort port_;
  CommandInsertion insertion_;
};

}  // namespace tapwright
