#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "editing/editor_mode.h"
#include "editing/editor_port.h"
#include "editing/line_marks.h"
#include "library/macro_tree.h"
#include "platform/window_handle.h"
#include "platform/window_icon.h"
#include "settings/form_position.h"
#include "shell/main_commands.h"
#include "shell/playback.h"
#include "shell/rapid_fire.h"
#include "shell/recording_session.h"
#include "shell/window_port.h"

namespace tapwright {

class OptionsDialog;

enum class WindowShow { kHide, kShow, kRestore, kShowMinimized, kShowMaximized, kShowMinimizedNoActivate };

// Another copy of the program in this session, as start-up finds it.
enum class OtherCopy { kNone, kRunning, kStillEnding };

// What the main controller needs of the main window: its controls' texts and states, the window itself, its
// menus, and the dialogs and messages it shows; the ports it hands to the features are parts of it. The
// window decides nothing; it draws and reports.
class MainView : public EditorPort,
                 public WindowPort,
                 public PlaybackControls,
                 public RecordingControls,
                 public RapidFireControls {
 public:
  ~MainView() override = default;

  // The editor
  virtual void SetEditorFontSize(std::int32_t points) = 0;
  // Any mode but kHidden also shows the editor and the splitter again.
  virtual void SetEditorMode(EditorMode mode) = 0;
  // The marks of the editor's gutter, in line order.
  virtual void SetEditorLineMarks(const std::vector<LineMark>& marks) = 0;

  // The left pane
  virtual void CreateSpinBoxes() = 0;
  virtual void DestroySpinBoxes() = 0;
  virtual void AllowDigitsOnly() = 0;
  // What the speed box "速度" shows, in percent.
  virtual void SetSpeedText(std::string_view text) = 0;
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
  // The hidden window that owns the main window and carries its taskbar button.
  virtual WindowHandle TaskbarOwnerHandle() = 0;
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
  // Every item of the command menu "命令(&C)", in the bar and over the editor.
  virtual void SetCommandMenuEnabled(bool enabled) = 0;

  // The status bar below the window: what it says of the current file, and messages, one a line, each
  // shown whole however narrow the window is; an empty text shows no messages.
  virtual void SetFileStatusText(std::string_view text) = 0;
  virtual void SetStatusText(std::string_view text) = 0;
  // The status bar's part after the file: why the caret's line is marked; empty shows no such part.
  virtual void SetLineStatusText(std::string_view text) = 0;
  // The options dialog, modal, owned by the main window, driven by this logic; returns once it is closed.
  virtual void ShowOptionsDialog(OptionsDialog& dialog) = 0;

  // Notifications, messages and questions, under the program's title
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
