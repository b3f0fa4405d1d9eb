// What the controller sees of the main window.
#include <windows.h>
#include <commctrl.h>

#include <vector>

#include "options/win32/options_window.h"
#include "platform/win32/wide_text.h"
#include "shell/win32/main_window.h"
#include "shell/window_fit.h"

namespace tapwright {
namespace {

BOOL CALLBACK AddMonitor(HMONITOR handle, HDC, LPRECT, LPARAM list) {
  MONITORINFO monitor = {sizeof monitor};
  if (GetMonitorInfoW(handle, &monitor)) {
    const RECT& all = monitor.rcMonitor;
    const RECT& work = monitor.rcWork;
    reinterpret_cast<std::vector<MonitorArea>*>(list)->push_back(
        {{all.left, all.top, all.right, all.bottom}, {work.left, work.top, work.right, work.bottom}});
  }
  return TRUE;
}

std::vector<MonitorArea> Monitors() {
  std::vector<MonitorArea> monitors;
  EnumDisplayMonitors(nullptr, nullptr, AddMonitor, reinterpret_cast<LPARAM>(&monitors));
  return monitors;
}

// Translates to the SW_ commands. SW_SHOWMINNOACTIVE differs from SW_SHOWMINIMIZED in leaving the
// active window active. The return after the switch covers a value that is none of the
// enumerators.
int ShowCommand(WindowShow how) {
  switch (how) {
    case WindowShow::kHide: return SW_HIDE;
    case WindowShow::kShow: return SW_SHOW;
    case WindowShow::kRestore: return SW_RESTORE;
    case WindowShow::kShowMinimized: return SW_SHOWMINIMIZED;
    case WindowShow::kShowMaximized: return SW_SHOWMAXIMIZED;
    case WindowShow::kShowMinimizedNoActivate: return SW_SHOWMINNOACTIVE;
  }
  return SW_SHOW;
}

}  // namespace

std::string MainWindow::EditorText() { return editor_.Text(); }

void MainWindow::SetEditorText(std::string_view text) { editor_.ReplaceText(text); }

void MainWindow::InsertEditorText(std::string_view text) { editor_.AddText(text); }

void MainWindow::AppendEditorText(std::string_view text) {
  // InsertEditorText calls AddText without this step; moving the caret first is what turns the
  // insertion into an appending.
  editor_.CaretToEnd();
  editor_.AddText(text);
}

void MainWindow::FocusEditor() { editor_.Focus(); }

void MainWindow::SelectEditorLine(std::int32_t line) { editor_.SelectLine(line); }

void MainWindow::SetEditorFontSize(std::int32_t points) { editor_.SetFontSize(points); }

EditorPlace MainWindow::GetEditorPlace() { return editor_.Place(); }

void MainWindow::SetEditorPlace(const EditorPlace& place) { editor_.SetPlace(place); }

// Hides or shows the editor together with its splitter. No layout runs in here, so changed widths
// take effect with the next one.
void MainWindow::SetEditorMode(EditorMode mode) {
  // The hidden mode is a matter of this window and is not passed on to the editor, which keeps its
  // previous mode.
  if (mode == EditorMode::kHidden) {
    editorShown_ = false;
    ShowWindow(editor_.Window(), SW_HIDE);
    ShowWindow(splitter_.Window(), SW_HIDE);
    return;
  }
  editor_.SetMode(static_cast<std::int32_t>(mode));
  // A change between two visible modes ends here, so widths set by dragging the splitter are not
  // reset.
  if (editorShown_) return;
  editorShown_ = true;
  // The hidden layout gave the tree and the number panel the whole width; the pane takes them back.
  treeRect_.width = paneWidth_;
  frameRect_.width = kMinimumPaneWidth;
  ShowWindow(splitter_.Window(), SW_SHOW);
  ShowWindow(editor_.Window(), SW_SHOW);
}

std::string MainWindow::RepeatCountText() { return numberBoxes_.Text(kRepeatCountBox); }

std::string MainWindow::SpeedText() { return numberBoxes_.Text(kSpeedBox); }

void MainWindow::SetSpeedText(std::string_view text) { numberBoxes_.SetText(kSpeedBox, text); }

void MainWindow::CreateSpinBoxes() {
  numberBoxes_.CreateSpinBoxes(instance_);
  numberBoxes_.Arrange(Dpi());
}

void MainWindow::DestroySpinBoxes() { numberBoxes_.DestroySpinBoxes(); }

void MainWindow::AllowDigitsOnly() { numberBoxes_.AllowDigitsOnly(); }

void MainWindow::SetControlsLocked(bool locked) {
  for (Button& button : buttons_) button.SetEnabled(!locked);
  macroTree_.SetEnabled(!locked);
  editor_.SetLocked(locked);
  numberBoxes_.SetLocked(kRepeatCountBox, locked);
  numberBoxes_.SetLocked(kSpeedBox, locked);
}

// Takes the opposite sense of SetControlsLocked: true means usable. It includes the file menu
// items but leaves the editor and the number boxes as they are.
void MainWindow::SetMainControlsEnabled(bool enabled) {
  for (Button& button : buttons_) button.SetEnabled(enabled);
  menus_.SetFileItemsEnabled(enabled);
  macroTree_.SetEnabled(enabled);
}

void MainWindow::SetEditorLocked(bool locked) { editor_.SetLocked(locked); }

void MainWindow::SetRecordButtonText(std::string_view text) {
  // The enumerator is used as an index, so the order of buttons_ must match MainButton.
  const Button& record = buttons_[static_cast<std::size_t>(MainButton::kRecord)];
  SetWindowTextW(record.Window(), Utf8ToWide(text).c_str());
}

// Button and menu item are switched together so that the two ways to play do not disagree.
void MainWindow::SetPlayEnabled(bool enabled) {
  buttons_[static_cast<std::size_t>(MainButton::kPlay)].SetEnabled(enabled);
  menus_.SetFileItemEnabled(FileMenuItem::kPlay, enabled);
}

void MainWindow::SetFileCommandsEnabled(bool enabled) {
  for (MainButton button : {MainButton::kClear, MainButton::kSave, MainButton::kOpen}) {
    buttons_[static_cast<std::size_t>(button)].SetEnabled(enabled);
  }
  for (FileMenuItem item :
       {FileMenuItem::kClear, FileMenuItem::kSaveAs, FileMenuItem::kOpen, FileMenuItem::kOverwriteSave}) {
    menus_.SetFileItemEnabled(item, enabled);
  }
}

void MainWindow::SetMacroTreeEnabled(bool enabled) { macroTree_.SetEnabled(enabled); }

std::string MainWindow::RapidFireIntervalText() { return numberBoxes_.Text(kIntervalBox); }

void MainWindow::SetPaneWidth(std::int32_t twips) {
  // Kept until the window is shown: the hidden window still has its normal size, against which the width of
  // a maximised start would be cut back.
  requestedPaneWidth_ = twips;
  Relayout();
}

// While a requested width is waiting, that width is the answer. With 3000 requested and the
// splitter at 2400 the result is 3000, so a caller that saves it before the window was shown does
// not lose the request.
std::int32_t MainWindow::SplitterLeft() { return requestedPaneWidth_.value_or(splitterLeft_); }

void MainWindow::ShowMacroTree(const std::vector<MacroTreeNode>& nodes, bool withIcons) {
  macroTree_.Show(nodes, withIcons);
}

std::optional<std::int32_t> MainWindow::MacroTreeNodeAt(std::int32_t xTwips, std::int32_t yTwips) {
  return macroTree_.NodeAt(xTwips, yTwips);
}

void MainWindow::SelectMacroTreeNode(std::int32_t node) { macroTree_.Select(node); }

std::optional<std::int32_t> MainWindow::SelectedMacroTreeNode() { return macroTree_.Selected(); }

void MainWindow::PopUpTreeMenu() { macroTree_.PopUpMenu(); }

WindowHandle MainWindow::MainWindowHandle() { return reinterpret_cast<WindowHandle>(hwnd_.get()); }

WindowHandle MainWindow::TaskbarOwnerHandle() { return reinterpret_cast<WindowHandle>(owner_.get()); }

void MainWindow::SetTitle(std::string_view title) { SetWindowTextW(hwnd_.get(), Utf8ToWide(title).c_str()); }

void MainWindow::SetIcon(WindowIcon icon) {
  icon_ = icon;
  if (!icons_) return;
  const int picture = static_cast<int>(icon);
  SendMessageW(hwnd_.get(), WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icons_->Small(picture)));
  SendMessageW(hwnd_.get(), WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icons_->Big(picture)));
}

HICON MainWindow::SmallIcon(WindowIcon icon) const {
  return icons_ ? icons_->Small(static_cast<int>(icon)) : nullptr;
}

void MainWindow::SetTopmost(bool topmost) {
  SetWindowPos(hwnd_.get(), topmost ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
               SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void MainWindow::ShowInTaskbar(bool shown) {
  LONG_PTR style = GetWindowLongPtrW(hwnd_.get(), GWL_EXSTYLE);
  if (shown) {
    style |= WS_EX_APPWINDOW;
  } else {
    style &= ~static_cast<LONG_PTR>(WS_EX_APPWINDOW);
  }
  SetWindowLongPtrW(hwnd_.get(), GWL_EXSTYLE, style);
}

bool MainWindow::IsVisible() { return IsWindowVisible(hwnd_.get()) != FALSE; }

bool MainWindow::IsMinimized() { return IsIconic(hwnd_.get()) != FALSE; }

void MainWindow::Show(WindowShow how) { ShowWindow(hwnd_.get(), ShowCommand(how)); }

void MainWindow::BringToFront() { SetForegroundWindow(hwnd_.get()); }

void MainWindow::RestorePosition(const FormPosition& position) {
  restoredPosition_ = UsableFormPosition(position);
  const WindowRect rect = RestoredWindowRect(*restoredPosition_, Dpi(), Monitors());
  // A maximised start still gets the saved normal geometry, which the window returns to when restored.
  SetWindowPos(hwnd_.get(), nullptr, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
               SWP_NOZORDER | SWP_NOACTIVATE);
}

FormPosition MainWindow::CurrentPosition() {
  FormWindowState state = FormWindowState::kNormal;
  if (IsIconic(hwnd_.get())) {
    state = FormWindowState::kMinimized;
  } else if (IsZoomed(hwnd_.get())) {
    state = FormWindowState::kMaximized;
  }
  RECT rect;
  GetWindowRect(hwnd_.get(), &rect);
  return PositionToSave(state, {rect.left, rect.top, rect.right, rect.bottom}, Dpi(), restoredPosition_);
}

void MainWindow::Destroy() { DestroyWindow(hwnd_.get()); }

void MainWindow::SetOptionChecked(OptionItem item, bool checked) { menus_.SetOptionChecked(item, checked); }

void MainWindow::SetOptionEnabled(OptionItem item, bool enabled) { menus_.SetOptionEnabled(item, enabled); }

void MainWindow::PopUpFileMenu() {
  POINT cursor;
  GetCursorPos(&cursor);
  TrackPopupMenu(menus_.FileMenu(), TPM_LEFTALIGN | TPM_RIGHTBUTTON, cursor.x, cursor.y, 0, hwnd_.get(),
                 nullptr);
}

void MainWindow::SetHelpItemEnabled(HelpItem item, bool enabled) { menus_.SetHelpItemEnabled(item, enabled); }

void MainWindow::SetRapidFireChecked(RapidFireMode mode, bool checked) {
  menus_.SetRapidFireChecked(mode, checked);
}

void MainWindow::SetCommandMenuEnabled(bool enabled) { menus_.SetCommandMenuEnabled(enabled); }

void MainWindow::SetFileStatusText(std::string_view text) {
  if (status_.SetFileText(text)) Relayout();
}

void MainWindow::SetLineStatusText(std::string_view text) { status_.SetLineText(text); }

void MainWindow::SetEditorLineMarks(const std::vector<LineMark>& marks) { editor_.SetLineMarks(marks); }

void MainWindow::SetStatusText(std::string_view text) {
  status_.SetMessages(text);
  Relayout();
}

void MainWindow::ShowOptionsDialog(OptionsDialog& dialog) { ShowOptionsWindow(hwnd_.get(), dialog); }

void MainWindow::Flash(FlashKind kind, std::uint32_t count) {
  FLASHWINFO flash = {sizeof flash};
  flash.hwnd = hwnd_.get();
  flash.dwFlags = static_cast<DWORD>(kind);
  flash.uCount = count;
  flash.dwTimeout = 0;
  FlashWindowEx(&flash);
}

void MainWindow::Beep() { MessageBeep(MB_OK); }

void MainWindow::ShowMessage(std::string_view text) {
  MessageBoxW(hwnd_.get(), Utf8ToWide(text).c_str(), L"Tapwright", MB_OK);
}

void MainWindow::ShowWarning(std::string_view text) {
  MessageBoxW(hwnd_.get(), Utf8ToWide(text).c_str(), L"Tapwright", MB_OK | MB_ICONWARNING);
}

bool MainWindow::ConfirmOkCancel(std::string_view text) {
  return MessageBoxW(hwnd_.get(), Utf8ToWide(text).c_str(), L"Tapwright", MB_OKCANCEL) == IDOK;
}

OtherCopy MainWindow::FindOtherCopy() { return singleInstance_.FindOtherCopy(); }

// Ends all threads without returning to the caller, so whatever has to be saved must be saved
// beforehand.
void MainWindow::EndProgramNow() { ExitProcess(0); }

}  // namespace tapwright
