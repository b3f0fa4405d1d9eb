#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "editing/editor_mode.h"
#include "editing/editor_place.h"
#include "library/macro_tree.h"
#include "platform/window_handle.h"
#include "platform/window_icon.h"
#include "player/playback_window.h"
#include "settings/form_position.h"
#include "shell/main_commands.h"

namespace tapwright {

class OptionsDialog;

enum class WindowShow { kHide, kShow, kRestore, kShowMinimized, kShowMaximized, kShowMinimizedNoActivate };

// Another copy of the program in this session, as start-up finds it.
enum class OtherCopy { kNone, kRunning, kStillEnding };

// What the main controller needs of the main window: its controls' texts and states, the window itself, its
// menus, and the dialogs and messages it shows. The window decides nothing; it draws and reports.
class MainView {
 public:
  virtual ~MainView() = default;

  // The editor
  virtual std::string EditorText() = 0;
  virtual void SetEditorText(std::string_view text) = 0;
  // Replaces the selection, or inserts at the caret, as one undoable edit.
  virtual void InsertEditorText(std::string_view text) = 0;
  // Puts the caret at the end of the text and inserts there, as one undoable edit; a locked editor takes it.
  virtual void AppendEditorText(std::string_view text) = 0;
  virtual void FocusEditor() = 0;
  // Focuses the editor and selects the 0-based line with its line break.
  virtual void SelectEditorLine(std::int32_t line) = 0;
  virtual void SetEditorFontSize(std::int32_t points) = 0;
  // Any mode but kHidden also shows the editor and the splitter again.
  virtual void SetEditorMode(EditorMode mode) = 0;
  // The selection and scroll, to be put back over the same text after it was replaced for a while.
  virtual EditorPlace GetEditorPlace() = 0;
  virtual void SetEditorPlace(const EditorPlace& place) = 0;

  // The left pane
  // The text of the repeat-count box "ﾙｰﾌﾟ".
  virtual std::string RepeatCountText() = 0;
  // The text of the rapid-fire interval box "間隔".
  virtual std::string RapidFireIntervalText() = 0;
  virtual void CreateSpinBoxes() = 0;
  virtual void DestroySpinBoxes() = 0;
  virtual void AllowDigitsOnly() = 0;
  // Disables the main buttons and the macro tree and makes the editor and the repeat-count box read-only,
  // or gives them back.
  virtual void SetControlsLocked(bool locked) = 0;
  // The main buttons, the File menu's first six items and the macro tree.
  virtual void SetMainControlsEnabled(bool enabled) = 0;
  // A locked editor refuses the user's edits; the program's own still go in.
  virtual void SetEditorLocked(bool locked) = 0;
  // The caption of the Record button.
  virtual void SetRecordButtonText(std::string_view text) = 0;
  // The Play button and the File menu item "再生(&A)".
  virtual void SetPlayEnabled(bool enabled) = 0;
  // The Clear, Save and Open buttons and the File menu's items from "クリア(&C)" to the overwrite save.
  virtual void SetFileCommandsEnabled(bool enabled) = 0;
  virtual void SetMacroTreeEnabled(bool enabled) = 0;
  // The left pane's width in twips, kept inside the window as a drag would keep it.
  virtual void SetPaneWidth(std::int32_t twips) = 0;
  // Where the splitter stands, in twips.
  virtual std::int32_t SplitterLeft() = 0;
  // Replaces the macro tree's nodes with these, every branch collapsed, with the tree's pictures or none.
  virtual void ShowMacroTree(const std::vector<MacroTreeNode>& nodes, bool withIcons) = 0;
  // The index of the node shown at this point of the macro tree, in twips; nothing when there is none.
  virtual std::optional<std::int32_t> MacroTreeNodeAt(std::int32_t xTwips, std::int32_t yTwips) = 0;
  virtual void SelectMacroTreeNode(std::int32_t node) = 0;
  virtual std::optional<std::int32_t> SelectedMacroTreeNode() = 0;
  // The tree's pop-up menu at the mouse position; the item chosen goes to the controller's OnTreeMenuItem.
  virtual void PopUpTreeMenu() = 0;

  // The window
  virtual WindowHandle MainWindowHandle() = 0;
  // The hidden window that owns the main window and carries its taskbar button.
  virtual WindowHandle TaskbarOwnerHandle() = 0;
  virtual void SetTitle(std::string_view title) = 0;
  virtual void SetIcon(WindowIcon icon) = 0;
  virtual void SetTopmost(bool topmost) = 0;
  virtual void ShowInTaskbar(bool shown) = 0;
  virtual bool IsVisible() = 0;
  virtual bool IsMinimized() = 0;
  virtual void Show(WindowShow how) = 0;
  virtual void BringToFront() = 0;
  // Saved geometry in twips, kept on some monitor; a maximized start gets the normal geometry.
  virtual void RestorePosition(const FormPosition& position) = 0;
  virtual FormPosition CurrentPosition() = 0;
  // Lays the controls out for the window's size.
  virtual void Relayout() = 0;
  virtual void Destroy() = 0;

  // Menus
  virtual void SetOptionChecked(OptionItem item, bool checked) = 0;
  virtual void SetOptionEnabled(OptionItem item, bool enabled) = 0;
  virtual void PopUpFileMenu() = 0;
  virtual void SetHelpItemEnabled(HelpItem item, bool enabled) = 0;
  // The check mark of a rapid-fire menu item.
  virtual void SetRapidFireChecked(RapidFireMode mode, bool checked) = 0;
  // Every item of the command menu "命令(&C)", in the bar and over the editor.
  virtual void SetCommandMenuEnabled(bool enabled) = 0;

  // The status bar below the window: what it says of the current file, and messages, one a line, each
  // shown whole however narrow the window is; an empty text shows no messages.
  virtual void SetFileStatusText(std::string_view text) = 0;
  virtual void SetStatusText(std::string_view text) = 0;
  // The options dialog, modal, owned by the main window, driven by this logic; returns once it is closed.
  virtual void ShowOptionsDialog(OptionsDialog& dialog) = 0;

  // Notifications, messages and questions, under the program's title
  virtual void Flash(FlashKind kind, std::uint32_t count) = 0;
  virtual void Beep() = 0;
  // OK only.
  virtual void ShowMessage(std::string_view text) = 0;
  virtual void ShowWarning(std::string_view text) = 0;
  // OK and Cancel; true for OK.
  virtual bool ConfirmOkCancel(std::string_view text) = 0;

  // The program
  // Waits a few seconds for a copy that is ending, so that a start right after a close goes ahead.
  virtual OtherCopy FindOtherCopy() = 0;
  // Ends the process now, without returning: a playback loop below on the stack must not go on.
  virtual void EndProgramNow() = 0;
};

}  // namespace tapwright
