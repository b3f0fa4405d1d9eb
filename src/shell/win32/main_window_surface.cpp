// What the player, the command line and the file commands see of the main window.
#include <windows.h>
#include <commctrl.h>

#include "platform/win32/wide_text.h"
#include "shell/win32/main_window.h"

namespace tapwright {
namespace {

// The window the user was last working in: the top visible top-level window that is not one of ours.
WindowHandle TopForeignWindow(WindowSystem& windows, WindowHandle main, WindowHandle owner) {
  for (WindowHandle window : windows.TopLevelWindows()) {
    if (window != main && window != owner && windows.IsVisible(window)) return window;
  }
  return 0;
}

}  // namespace

std::string MainWindow::EditorText() { return txtLog.Text(); }

std::string MainWindow::RepeatCountText() { return numberBoxes_.Text(kRepeatCountBox); }

void MainWindow::SetControlsLocked(bool locked) {
  for (HWND button : cmdMenu) EnableWindow(button, !locked);
  EnableWindow(tv, !locked);
  txtLog.SetLocked(locked);
  numberBoxes_.SetLocked(kRepeatCountBox, locked);
}

void MainWindow::SetTitle(std::string_view title) { SetWindowTextW(hwnd_, Utf8ToWide(title).c_str()); }

void MainWindow::SetIcon(WindowIcon icon) {
  icon_ = icon;
  if (!il) return;
  const int picture = static_cast<int>(icon);
  SendMessageW(hwnd_, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(il->Small(picture)));
  SendMessageW(hwnd_, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(il->Big(picture)));
  SetTrayIcon(hwnd_, NIM_MODIFY, il->Small(picture));
}

HICON MainWindow::SmallIcon(WindowIcon icon) const {
  return il ? il->Small(static_cast<int>(icon)) : nullptr;
}

bool MainWindow::KeepOnTopChecked() { return menus_.OptionChecked(kOptionTop); }

void MainWindow::Flash(std::uint32_t flags, std::uint32_t count) {
  FLASHWINFO flash = {sizeof flash};
  flash.hwnd = hwnd_;
  flash.dwFlags = flags;
  flash.uCount = count;
  flash.dwTimeout = 0;
  FlashWindowEx(&flash);
}

void MainWindow::Beep() { MessageBeep(MB_OK); }

void MainWindow::ShowEndMessage(std::string_view text) {
  MessageBoxW(hwnd_, Utf8ToWide(text).c_str(), L"Tapwright", MB_OK);
}

void MainWindow::SelectEditorLine(std::int32_t line) { txtLog.SelectLine(line); }

void MainWindow::PlayMacro(const std::string& path) {
  files_->sReadText(path);
  player_.LastForeignWindow =
      TopForeignWindow(platform_.windows, player_.MainWindow, reinterpret_cast<WindowHandle>(owner_));
  // A minimised window shows the remaining count on its taskbar button while the macro plays.
  if (startMinimized_) ShowWindow(hwnd_, SW_SHOWMINNOACTIVE);
  sLoopPlay();
}

void MainWindow::Minimize() { startMinimized_ = true; }

void MainWindow::Hide() { startHidden_ = true; }

void MainWindow::StartRecordingOnStart() {
  RecordOnStart = true;
  PressButton(0);
}

void MainWindow::SetEditorText(std::string_view text) { txtLog.SetText(text); }

void MainWindow::InsertEditorText(std::string_view text) { txtLog.AddText(text); }

void MainWindow::FocusEditor() { txtLog.Focus(); }

WindowHandle MainWindow::OwnerWindow() { return reinterpret_cast<WindowHandle>(hwnd_); }

bool MainWindow::ConfirmOkCancel(std::string_view text) {
  return MessageBoxW(hwnd_, Utf8ToWide(text).c_str(), L"Tapwright", MB_OKCANCEL) == IDOK;
}

void MainWindow::ShowWarning(std::string_view text) {
  MessageBoxW(hwnd_, Utf8ToWide(text).c_str(), L"Tapwright", MB_OK | MB_ICONWARNING);
}

// The macro tree is filled from the Macro folder by its own module, which comes with the folder tree.
void MainWindow::RebuildMacroTree() { TreeView_DeleteAllItems(tv); }

}  // namespace tapwright
