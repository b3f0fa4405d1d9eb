// Start-up and shutdown of the main window, each in its fixed order.
#include <windows.h>

#include "settings/form_position.h"
#include "shell/hotkey_ids.h"
#include "settings/hotkey_list.h"
#include "shell/main_layout.h"
#include "settings/program_paths.h"
#include "settings/setting_keys.h"
#include "shell/twips.h"
#include "shell/win32/main_window.h"

namespace tapwright {
namespace {

// Timer ids are counted per window, so these two must differ from each other and from any other
// timer set on hwnd_. FormUnload stops both by the same numbers.
constexpr UINT_PTR kScheduleTimer = 256;
constexpr UINT_PTR kForegroundTimer = 2;
constexpr UINT kForegroundPeriodMs = 250;

// The flags of the Option menu in the order they are written at exit.
struct OptionFlag {
  std::string_view key;
  int item;
};
// FormLoad reads the same eight keys back into the same menu items. A flag added to one side needs
// the other too, or its check mark is not carried over to the next run.
constexpr OptionFlag kFlagsAtExit[] = {
    {setting::kMouse, kOptionMouse},   {setting::kMouCl, kOptionMouCl},       {setting::kMove, kOptionMove},
    {setting::kRecAct, kOptionRecAct}, {setting::kTime, kOptionTime},         {setting::kTop, kOptionTop},
    {setting::kTray, kOptionTray},     {setting::kTreeIcon, kOptionTreeIcon},
};

// Keeps a restored window reachable when the monitor it was on is gone.
RECT OnSomeMonitor(RECT rect) {
  // The result is null only when the rectangle touches no monitor at all, so a window with a
  // single corner on a screen stays where it was.
  if (MonitorFromRect(&rect, MONITOR_DEFAULTTONULL) != nullptr) return rect;
  MONITORINFO monitor = {sizeof monitor};
  GetMonitorInfoW(MonitorFromRect(&rect, MONITOR_DEFAULTTOPRIMARY), &monitor);
  // Both sizes are taken before left and top are overwritten. With a work area starting at 0,0, a
  // rectangle from 2000,100 to 2600,500 becomes 0,0 to 600,400. The size is kept even if it
  // exceeds the work area.
  const LONG width = rect.right - rect.left;
  const LONG height = rect.bottom - rect.top;
  rect.left = monitor.rcWork.left;
  rect.top = monitor.rcWork.top;
  rect.right = rect.left + width;
  rect.bottom = rect.top + height;
  return rect;
}

}  // namespace

// Returns false when start-up must not go on: the command line was dealt with completely, or
// another copy runs. settings_ has to exist first, because the hotkeys, the position and the
// options are read through it.
bool MainWindow::FormLoad(std::string_view argumentText) {
  programFolder_ = platform_.processes.ProgramFolder();
  IniPath = IniPathFor(programFolder_);
  settings_.emplace(platform_.files, platform_.codec, IniPath);
  files_ = std::make_unique<MacroFileCommands>(platform_, *settings_, *this, MacroDir);
  blocks_ = BlockState{};
  // This hotkey exists before ProcessCommandLine runs, while the other three follow after it, so a
  // macro played from the command line already has its play and abort key.
  RegisterHotkey(kHotkeyPlayAbort, setting::kHotkeyPlayMod, setting::kDefaultHotkeyPlayMod,
                 setting::kHotkeyPlay, setting::kDefaultHotkeyPlay);
  // The window's own procedure sees every message first, so there is no procedure to put in front of it.
  RestorePosition();
  // The window itself is passed in, so Minimize and Hide may set startMinimized_ and startHidden_
  // here; both are used at the end of this method. The check for another copy comes later and does
  // not affect a command line that was handled completely.
  if (ProcessCommandLine(argumentText, platform_.files, *this)) return false;
  if (singleInstance_.AnotherCopyRuns()) return false;
  MacroDir = MacroDirFor(programFolder_);
  numberBoxes_.CreateSpinBoxes(instance_);
  // Arrange attaches and widens the spin boxes that exist, so it has to follow their creation.
  numberBoxes_.Arrange(Dpi());
  txtLog.SetFontSize(settings_->ReadInt(setting::kFontSize, setting::kDefaultFontSize));
  const std::int32_t textMode = settings_->ReadInt(setting::kTextMode, setting::kDefaultTextMode);
  // Mode 3 means no editor and is not passed to SetMode; the editor and the splitter beside it are
  // hidden instead.
  if (textMode == 3) {
    editorShown_ = false;
    ShowWindow(txtLog.Window(), SW_HIDE);
    ShowWindow(picSplit.Window(), SW_HIDE);
  } else {
    txtLog.SetMode(textMode);
  }
  RegisterHotkey(kHotkeyShowHide, setting::kHotkeyVMod, setting::kDefaultHotkeyVMod, setting::kHotkeyV,
                 setting::kDefaultHotkeyV);
  RegisterHotkey(kHotkeyRecord, setting::kHotkeyRecMod, setting::kDefaultHotkeyRecMod, setting::kHotkeyRec,
                 setting::kDefaultHotkeyRec);
  RegisterHotkey(kHotkeyPauseResume, setting::kHotkeyStopMod, setting::kDefaultHotkeyStopMod,
                 setting::kHotkeyStop, setting::kDefaultHotkeyStop);
  menus_.SetOptionChecked(kOptionMouse, settings_->ReadFlag(setting::kMouse));
  menus_.SetOptionChecked(kOptionMove, settings_->ReadFlag(setting::kMove));
  menus_.SetOptionChecked(kOptionMouCl, settings_->ReadFlag(setting::kMouCl));
  menus_.SetOptionChecked(kOptionRecAct, settings_->ReadFlag(setting::kRecAct));
  menus_.SetOptionChecked(kOptionTop, settings_->ReadFlag(setting::kTop));
  if (menus_.OptionChecked(kOptionTop)) {
    SetWindowPos(hwnd_, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  }
  menus_.SetOptionChecked(kOptionTreeIcon, settings_->ReadFlag(setting::kTreeIcon));
  menus_.SetOptionChecked(kOptionTray, settings_->ReadFlag(setting::kTray));
  if (menus_.OptionChecked(kOptionTray)) {
    SetTrayIcon(hwnd_, NIM_ADD, SmallIcon(icon_));
  } else {
    // WS_EX_APPWINDOW gives the window a taskbar button, which stands in for the tray icon. It is
    // set before the ShowWindow call below.
    SetWindowLongPtrW(hwnd_, GWL_EXSTYLE, GetWindowLongPtrW(hwnd_, GWL_EXSTYLE) | WS_EX_APPWINDOW);
  }
  LARGE_INTEGER frequency = {};
  QueryPerformanceFrequency(&frequency);
  counterFrequency_ = frequency.QuadPart;
  // A frequency of 0 means there is no high-resolution counter. The time option is then greyed out
  // and its saved flag is not read.
  if (counterFrequency_ != 0) {
    menus_.SetOptionChecked(kOptionTime, settings_->ReadFlag(setting::kTime));
  } else {
    menus_.SetOptionEnabled(kOptionTime, false);
  }
  recKeyMouse_ = settings_->ReadInt(setting::kRecKeyMouse, setting::kDefaultRecKeyMouse);
  recKeyClick_ = settings_->ReadInt(setting::kRecKeyClick, setting::kDefaultRecKeyClick);
  const std::string startMacro = settings_->ReadIniString(setting::kDefMacro);
  if (!startMacro.empty() && platform_.files.GetPathKind(startMacro) == PathKind::kFile) {
    files_->sReadText(startMacro);
  }
  RebuildMacroTree();
  // A width edited by hand may lie outside the window; it gets the limits a drag would have.
  RECT client = {};
  GetClientRect(hwnd_, &client);
  // The left edge of a client rectangle is 0, so client.right is the width. It is turned into
  // twips because the stored splitter position is in twips.
  paneWidth_ =
      ClampSplitterLeft(settings_->ReadInt(setting::kSplit, setting::kDefaultSplit), Twips(client.right));
  // Pane, splitter and tree start from the same clamped width, and they must have it before ReSize
  // runs.
  splitterLeft_ = paneWidth_;
  treeRect_.width = paneWidth_;
  numberBoxes_.AllowDigitsOnly();
  RegisterMacroHotkeys();
  ProgramStartTime = std::chrono::system_clock::now();
  // Scheduled runs start here once the schedule exists.

  ReSize();
  // Without a callback the timer posts WM_TIMER to the window procedure, about four times a
  // second.
  SetTimer(hwnd_, kForegroundTimer, kForegroundPeriodMs, nullptr);
  if (!startHidden_) {
    // Hidden beats minimised, and minimised beats a saved maximised state. A saved minimised state
    // is not repeated: it matches neither test and ends as SW_SHOW.
    int show = SW_SHOW;
    if (startMinimized_) {
      show = SW_SHOWMINIMIZED;
    } else if (startState_ == FormWindowState::kMaximized) {
      show = SW_SHOWMAXIMIZED;
    }
    ShowWindow(hwnd_, show);
    // Wine drops the topmost mark of a window that has never been shown.
    if (menus_.OptionChecked(kOptionTop)) {
      SetWindowPos(hwnd_, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
    if (show != SW_SHOWMINIMIZED) SetForegroundWindow(hwnd_);
  }
  return true;
}

void MainWindow::FormQueryUnload() { ShowWindow(hwnd_, SW_HIDE); }

void MainWindow::FormUnload() {
  // Set before the pending events are processed, so that handlers running in that call can already
  // see that the window is going.
  unloaded_ = true;
  platform_.events.ProcessPendingEvents();
  KillTimer(hwnd_, kScheduleTimer);
  // The recorder's hooks are removed here once the recorder exists.
  if (RecordOnStart) {
    // A linkage setting of 8 selects the .tpw name. For a program folder C:\Tools the path is
    // C:\Tools\Macro\Rec.tpw, and with another setting C:\Tools\Macro\Rec.txt.
    const bool linked = settings_->ReadInt(setting::kLinkage, setting::kDefaultLinkage) == 8;
    files_->sWriteText(programFolder_ + (linked ? "\\Macro\\Rec.tpw" : "\\Macro\\Rec.txt"));
  }
  KillTimer(hwnd_, kForegroundTimer);
  SetTrayIcon(hwnd_, NIM_DELETE, nullptr);
  UnregisterAllHotkeys();
  // Has to happen while the window still exists, because SavePosition asks hwnd_ for its state and
  // rectangle.
  WriteOptionFlags();
  numberBoxes_.DestroySpinBoxes();
  if (player_.IsPlaying) {
    // The playback loop is still on the stack below this message; it must not go on. Nothing it pressed
    // may stay down once the program is gone.
    script_->Input().ReleaseHeldInput();
    // Does not return and runs no destructors of objects on the stack, so the settings are written
    // before this point.
    ExitProcess(0);
  }
}

// Moves the window without showing it. The saved state is kept in startState_ until FormLoad
// chooses the show command.
void MainWindow::RestorePosition() {
  const FormPosition position = RestoreFormPosition(*settings_);
  startState_ = position.state;
  RECT rect = {Px(position.left), Px(position.top), Px(position.left + position.width),
               Px(position.top + position.height)};
  rect = OnSomeMonitor(rect);
  // A maximised start still gets the saved normal geometry, which the window returns to when restored.
  SetWindowPos(hwnd_, nullptr, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
               SWP_NOZORDER | SWP_NOACTIVATE);
}

void MainWindow::SavePosition() {
  FormPosition position;
  // A window that is neither minimised nor maximised keeps the state a new FormPosition starts
  // with.
  if (IsIconic(hwnd_)) {
    position.state = FormWindowState::kMinimized;
  } else if (IsZoomed(hwnd_)) {
    position.state = FormWindowState::kMaximized;
  }
  RECT rect;
  GetWindowRect(hwnd_, &rect);
  position.left = Twips(rect.left);
  position.top = Twips(rect.top);
  position.width = Twips(rect.right - rect.left);
  position.height = Twips(rect.bottom - rect.top);
  SaveFormPosition(*settings_, position);
}

void MainWindow::WriteOptionFlags() {
  for (const OptionFlag& flag : kFlagsAtExit) settings_->WriteFlag(flag.key, menus_.OptionChecked(flag.item));
  settings_->WriteInt(setting::kSplit, splitterLeft_);
  SavePosition();
}

void MainWindow::RegisterHotkey(int id, std::string_view modifiersKey, std::int32_t defaultModifiers,
                                std::string_view keyKey, std::int32_t defaultKey) {
  // The stored number is used directly as MOD_ flags, so 6 means Ctrl (2) plus Shift (4). If
  // another program holds the combination, registration fails and start-up goes on without this
  // hotkey.
  const std::int32_t modifiers = settings_->ReadInt(modifiersKey, defaultModifiers);
  const std::int32_t key = settings_->ReadInt(keyKey, defaultKey);
  RegisterHotKey(hwnd_, id, static_cast<UINT>(modifiers), static_cast<UINT>(key));
}

void MainWindow::RegisterMacroHotkeys() {
  macroHotkeyFiles_.clear();
  const std::vector<MacroHotkey> hotkeys = DecodeHotkeyList(settings_->ReadIniString(setting::kHotkey));
  for (const MacroHotkey& hotkey : hotkeys) {
    // The id is the base plus the index the path is about to get, so the third macro has base + 2.
    // The path is stored whether or not registration succeeds, which keeps ids and indexes in
    // step.
    const int id = kMacroHotkeyBase + static_cast<int>(macroHotkeyFiles_.size());
    macroHotkeyFiles_.push_back(hotkey.path);
    RegisterHotKey(hwnd_, id, static_cast<UINT>(hotkey.modifiers), static_cast<UINT>(hotkey.key));
  }
}

void MainWindow::UnregisterAllHotkeys() {
  for (int id : {kHotkeyShowHide, kHotkeyRecord, kHotkeyPlayAbort, kHotkeyPauseResume})
    UnregisterHotKey(hwnd_, id);
  // Repeats the numbering of RegisterMacroHotkeys, so macroHotkeyFiles_ must not change between
  // the two. An id that was never registered just makes the call fail.
  for (std::size_t k = 0; k < macroHotkeyFiles_.size(); ++k) {
    UnregisterHotKey(hwnd_, kMacroHotkeyBase + static_cast<int>(k));
  }
}

}  // namespace tapwright
