#pragma once
#include <windows.h>

#include <array>
#include <functional>
#include <optional>
#include <string>

#include "editing/win32/command_menu.h"
#include "editing/win32/script_editor.h"
#include "library/win32/macro_tree_view.h"
#include "platform/platform.h"
#include "platform/win32/ui/button.h"
#include "platform/win32/ui/gdi_object.h"
#include "platform/win32/ui/unique_handle.h"
#include "shell/main_commands.h"
#include "shell/main_controller.h"
#include "shell/main_layout.h"
#include "shell/main_view.h"
#include "shell/win32/main_menus.h"
#include "shell/win32/number_boxes.h"
#include "shell/win32/single_instance.h"
#include "shell/win32/splitter.h"
#include "shell/win32/status_area.h"
#include "shell/win32/window_icons.h"

namespace tapwright {

// frmMain: the main window's controls, their layout, and the messages they send turned into the controller's
// events. What the program does about them is the controller's business.
class MainWindow final : public MainView {
 public:
  MainWindow(Platform& platform, HINSTANCE instance);
  ~MainWindow() override;
  MainWindow(const MainWindow&) = delete;
  MainWindow& operator=(const MainWindow&) = delete;

  // Creates the window hidden and brings the program up.
  StartOutcome Start(std::string_view argumentText);
  HWND hwnd() const { return hwnd_.get(); }
  HACCEL Accelerators() const { return menus_.Accelerators(); }
  // For the message loop, before translating: Tab and Shift+Tab move the focus between the controls, Enter
  // presses the focused button, as in a dialog. True when the message was handled and dispatched.
  bool HandleDialogKeys(MSG& message) const;
  // The small picture of the image list, for the notification area; nullptr before the window exists.
  HICON SmallIcon(WindowIcon icon) const;

  LRESULT HandleMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

  // MainView
  std::string EditorText() override;
  void SetEditorText(std::string_view text) override;
  void InsertEditorText(std::string_view text) override;
  void AppendEditorText(std::string_view text) override;
  void FocusEditor() override;
  void SelectEditorLine(std::int32_t line) override;
  void SetEditorFontSize(std::int32_t points) override;
  void SetEditorMode(EditorMode mode) override;
  EditorPlace GetEditorPlace() override;
  void SetEditorPlace(const EditorPlace& place) override;
  std::string RepeatCountText() override;
  std::string SpeedText() override;
  void SetSpeedText(std::string_view text) override;
  void CreateSpinBoxes() override;
  void DestroySpinBoxes() override;
  void AllowDigitsOnly() override;
  void SetControlsLocked(bool locked) override;
  void SetMainControlsEnabled(bool enabled) override;
  void SetEditorLocked(bool locked) override;
  void SetRecordButtonText(std::string_view text) override;
  void SetPlayEnabled(bool enabled) override;
  void SetFileCommandsEnabled(bool enabled) override;
  void SetMacroTreeEnabled(bool enabled) override;
  std::string RapidFireIntervalText() override;
  void SetPaneWidth(std::int32_t twips) override;
  std::int32_t SplitterLeft() override;
  void ShowMacroTree(const std::vector<MacroTreeNode>& nodes, bool withIcons) override;
  std::optional<std::int32_t> MacroTreeNodeAt(std::int32_t xTwips, std::int32_t yTwips) override;
  void SelectMacroTreeNode(std::int32_t node) override;
  std::optional<std::int32_t> SelectedMacroTreeNode() override;
  void PopUpTreeMenu() override;
  WindowHandle MainWindowHandle() override;
  WindowHandle TaskbarOwnerHandle() override;
  void SetTitle(std::string_view title) override;
  void SetIcon(WindowIcon icon) override;
  void SetTopmost(bool topmost) override;
  void ShowInTaskbar(bool shown) override;
  bool IsVisible() override;
  bool IsMinimized() override;
  void Show(WindowShow how) override;
  void BringToFront() override;
  void RestorePosition(const FormPosition& position) override;
  FormPosition CurrentPosition() override;
  void Relayout() override;
  void Destroy() override;
  void SetOptionChecked(OptionItem item, bool checked) override;
  void SetOptionEnabled(OptionItem item, bool enabled) override;
  void PopUpFileMenu() override;
  void SetHelpItemEnabled(HelpItem item, bool enabled) override;
  void SetRapidFireChecked(RapidFireMode mode, bool checked) override;
  void SetCommandMenuEnabled(bool enabled) override;
  void SetFileStatusText(std::string_view text) override;
  void SetStatusText(std::string_view text) override;
  void SetLineStatusText(std::string_view text) override;
  void SetEditorLineMarks(const std::vector<LineMark>& marks) override;
  void ShowOptionsDialog(OptionsDialog& dialog) override;
  void Flash(FlashKind kind, std::uint32_t count) override;
  void Beep() override;
  void ShowMessage(std::string_view text) override;
  void ShowWarning(std::string_view text) override;
  bool ConfirmOkCancel(std::string_view text) override;
  OtherCopy FindOtherCopy() override;
  void EndProgramNow() override;

 private:
  bool CreateWindowAndControls();
  void CreateControls();
  void ConnectEditorEvents();
  void ApplyFont();
  void OnMenuCommand(int id);
  void OnDpiChanged(const RECT& suggested);
  void PopUpCommandMenu();
  void RestoreFocus();
  LRESULT DefaultButton() const;

  // Layout
  std::uint32_t Dpi() const;
  int Px(double twips) const;
  int Twips(int pixels) const;
  void MoveControl(HWND control, const LayoutRect& rect);
  void OnSplitterDragged(int pixelX);
  void OnSplitterReleased();

  HINSTANCE instance_;
  UniqueWindow hwnd_;
  UniqueWindow owner_;
  std::array<Button, kMainButtonCount> buttons_;
  MacroTreeView macroTree_;
  HWND tooltips_ = nullptr;
  StatusArea status_;
  NumberBoxes numberBoxes_;
  Splitter splitter_;
  ScriptEditor editor_;
  MainMenus menus_;
  CommandMenu commandMenu_;
  std::optional<WindowIcons> icons_;
  SingleInstance singleInstance_;
  GdiObject<HFONT> font_;
  WindowIcon icon_ = WindowIcon::kIdle;
  // The control that had the focus when the window was last deactivated.
  HWND lastFocus_ = nullptr;

  // The layout's state in twips: the left pane's width (Split), where the splitter stands, and the
  // controls whose geometry a layout may keep.
  std::int32_t paneWidth_ = kMinimumPaneWidth;
  // The width Split asked for, until the window has shown and the width could be kept inside it.
  std::optional<std::int32_t> requestedPaneWidth_;
  std::int32_t splitterLeft_ = kMinimumPaneWidth;
  LayoutRect treeRect_;
  LayoutRect frameRect_;
  LayoutRect editorRect_;
  bool editorShown_ = true;
  // The normal geometry the window was restored at, so that the exit saves unchanged what did not change.
  std::optional<FormPosition> restoredPosition_;

  // Last, so that it goes first: nothing it does on the way out may find the controls gone.
  MainController controller_;
};

}  // namespace tapwright
