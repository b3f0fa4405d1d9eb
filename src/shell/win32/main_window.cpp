#include "shell/win32/main_window.h"

#include <commctrl.h>
#include <windowsx.h>

#include "platform/win32/wide_text.h"
#include "recorder/foreground_tracker.h"
#include "shell/hotkey_ids.h"
#include "shell/main_layout.h"
#include "settings/setting_keys.h"
#include "shell/twips.h"
#include "platform/win32/ui/window_class.h"

namespace tapwright {
namespace {

constexpr wchar_t kClassName[] = L"TapwrightMain";
constexpr wchar_t kOwnerClassName[] = L"TapwrightOwner";
constexpr int kButtonIdBase = 200;
constexpr int kTreeId = 400;
constexpr int kEditorId = 500;
constexpr UINT_PTR kForegroundTimer = 2;

constexpr std::array<const wchar_t*, kButtonCount> kButtonCaptions = {L"記録", L"再生", L"クリア", L"保存",
                                                                      L"読込"};
constexpr std::array<const wchar_t*, kButtonCount> kButtonTips = {
    L"操作記録の開始/終了", L"操作記録を再生", L"操作記録をクリア", L"マクロの保存。右クリックで上書き保存",
    L"マクロの読み込み"};

// Design-time geometry of the left pane, in twips.
constexpr int kFrameHeight = 750;
constexpr int kInitialTreeHeight = 2000;

LRESULT CALLBACK ButtonProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR index,
                                 DWORD_PTR data) noexcept {
  if (message == WM_RBUTTONDOWN) {
    reinterpret_cast<std::function<void(int)>*>(data)->operator()(static_cast<int>(index));
    return 0;
  }
  return DefSubclassProc(hwnd, message, wParam, lParam);
}

// The hidden window that owns the main window: an owned window has a taskbar button only while it says so
// (WS_EX_APPWINDOW), which is what lets the tray option take the button away.
HWND CreateOwnerWindow(HINSTANCE instance) {
  RegisterWindowClass(instance, kOwnerClassName, DefWindowProcW, nullptr, nullptr);
  return CreateWindowExW(WS_EX_TOOLWINDOW, kOwnerClassName, L"Tapwright", WS_POPUP, 0, 0, 0, 0, nullptr,
                         nullptr, instance, nullptr);
}

}  // namespace

MainWindow::MainWindow(Platform& platform, HINSTANCE instance) : platform_(platform), instance_(instance) {
  playbackCommands_ = std::make_unique<PlaybackCommands>(player_, [this] { sLoopPlay(); });
  script_ = std::make_unique<ScriptPlayer>(platform_, player_, blocks_, playbackCommands_.get());
}

MainWindow::~MainWindow() {
  if (font_ != nullptr) DeleteObject(font_);
  if (hwnd_ != nullptr) DestroyWindow(hwnd_);
  if (owner_ != nullptr) DestroyWindow(owner_);
}

bool MainWindow::Start(std::string_view argumentText) {
  if (!CreateWindowAndControls()) return false;
  return FormLoad(argumentText);
}

bool MainWindow::CreateWindowAndControls() {
  RegisterWindowClass(instance_, kClassName, WindowProcedure, IDC_ARROW,
                      reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1), CS_DBLCLKS);

  owner_ = CreateOwnerWindow(instance_);
  const HMENU bar = menus_.Create();
  if (CreateWindowExW(0, kClassName, L"Tapwright", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 0, 0,
                      TwipsToPixels(5000, 96), TwipsToPixels(6000, 96), owner_, bar, instance_,
                      this) == nullptr) {
    return false;
  }
  player_.MainWindow = reinterpret_cast<WindowHandle>(hwnd_);
  il = WindowIcons::Load(instance_, Dpi());
  SetIcon(WindowIcon::kIdle);
  CreateControls();
  ApplyFont();
  playback_ = std::make_unique<PlaybackRun>(platform_, player_, blocks_, *script_, *this, [this] {
    return settings_ ? settings_->ReadInt(setting::kEndNotifer, setting::kDefaultEndNotifer) : 0;
  });
  return true;
}

void MainWindow::CreateControls() {
  tooltips_ =
      CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP, CW_USEDEFAULT,
                      CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, hwnd_, nullptr, instance_, nullptr);
  onButtonRightClick_ = [this](int index) { OnButtonRightClick(index); };
  for (int i = 0; i < kButtonCount; ++i) {
    cmdMenu[i] = CreateWindowExW(
        0, L"BUTTON", kButtonCaptions[i], WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0, 0, 0, 0,
        hwnd_, reinterpret_cast<HMENU>(static_cast<INT_PTR>(kButtonIdBase + i)), instance_, nullptr);
    SetWindowSubclass(cmdMenu[i], ButtonProcedure, static_cast<UINT_PTR>(i),
                      reinterpret_cast<DWORD_PTR>(&onButtonRightClick_));
    AddToolTip(tooltips_, hwnd_, cmdMenu[i], kButtonTips[i]);
  }
  tv = CreateWindowExW(WS_EX_CLIENTEDGE, WC_TREEVIEWW, L"",
                       WS_CHILD | WS_VISIBLE | WS_TABSTOP | TVS_HASLINES | TVS_LINESATROOT | TVS_HASBUTTONS |
                           TVS_SHOWSELALWAYS,
                       0, 0, 0, 0, hwnd_, reinterpret_cast<HMENU>(static_cast<INT_PTR>(kTreeId)), instance_,
                       nullptr);
  numberBoxes_.Create(hwnd_, instance_, tooltips_);
  numberBoxes_.onRightClick = [this] { PopUpFileMenu(); };
  picSplit.Create(hwnd_, instance_);
  picSplit.onDrag = [this](int x) { OnSplitterDragged(x); };
  picSplit.onRelease = [this] { OnSplitterReleased(); };
  txtLog.Create(hwnd_, kEditorId, 0, 0, 0, 0);
  ConnectEditorEvents();

  treeRect_ = {0, kTreeTop, paneWidth_, kInitialTreeHeight};
  frameRect_ = {0, kTreeTop + kInitialTreeHeight + kFrameGap, kMinimumPaneWidth, kFrameHeight};
}

void MainWindow::ConnectEditorEvents() {
  EditorEvents& events = txtLog.events;
  events.onKeyDown = [this](int keyCode, int shift) {
    if (keyCode == 'A' && shift == 2) txtLog.SelectAll();
  };
  events.onKeyPress = [this](int& keyAscii) {
    if (keyAscii == ' ' && (GetKeyState(VK_CONTROL) & 0x80) != 0) {
      keyAscii = 0;
      PopUpCommandMenu();
    }
  };
  events.onMouseUp = [this](int button, int, int, int) {
    if (button == 4) PopUpCommandMenu();
  };
  events.onDrop = [this](const EditorDrop& drop) {
    files_->Drop(drop.files, drop.kind == EditorDrop::Kind::kText ? std::optional(drop.text) : std::nullopt);
  };
}

void MainWindow::ApplyFont() {
  NONCLIENTMETRICSW metrics = {sizeof metrics};
  SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
  LOGFONTW face = metrics.lfMessageFont;
  face.lfHeight = -MulDiv(9, static_cast<int>(Dpi()), 72);
  const HFONT font = CreateFontIndirectW(&face);
  if (font == nullptr) return;
  for (HWND button : cmdMenu) SendMessageW(button, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
  SendMessageW(tv, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
  numberBoxes_.SetFont(font);
  if (font_ != nullptr) DeleteObject(font_);
  font_ = font;
  numberBoxes_.Arrange(Dpi());
}

LRESULT CALLBACK MainWindow::WindowProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) noexcept {
  if (message == WM_NCCREATE) {
    auto* self = static_cast<MainWindow*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    self->hwnd_ = hwnd;
  }
  auto* self = reinterpret_cast<MainWindow*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  if (self == nullptr) return DefWindowProcW(hwnd, message, wParam, lParam);
  try {
    return self->Handle(message, wParam, lParam);
  } catch (...) {
    // Nothing may cross into the system; the message counts as handled the default way.
    return DefWindowProcW(hwnd, message, wParam, lParam);
  }
}

LRESULT MainWindow::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND: OnCommand(LOWORD(wParam), HIWORD(wParam), reinterpret_cast<HWND>(lParam)); return 0;
    case WM_SIZE: ReSize(); return 0;
    case WM_HOTKEY: OnHotkey(wParam); return 0;
    case WM_TIMER:
      if (wParam == kForegroundTimer) TrackForegroundWindow(platform_.windows, player_);
      return 0;
    case kTrayCallbackMessage: OnTrayMessage(lParam); return 0;
    case WM_RBUTTONDOWN: PopUpFileMenu(); return 0;
    case WM_SETFOCUS:
      if (editorShown_) txtLog.Focus();
      return 0;
    case WM_DPICHANGED: {
      const auto* suggested = reinterpret_cast<const RECT*>(lParam);
      if (il) il->Reload(Dpi());
      SetIcon(icon_);
      ApplyFont();
      SetWindowPos(hwnd_, nullptr, suggested->left, suggested->top, suggested->right - suggested->left,
                   suggested->bottom - suggested->top, SWP_NOZORDER | SWP_NOACTIVATE);
      ReSize();
      return 0;
    }
    case WM_CLOSE:
      if (!unloaded_) {
        FormQueryUnload();
        FormUnload();
      }
      DestroyWindow(hwnd_);
      return 0;
    case WM_ENDSESSION:
      // Windows is logging off or shutting down: no WM_CLOSE comes, but the settings must still be kept.
      if (wParam != FALSE && !unloaded_) {
        FormQueryUnload();
        FormUnload();
      }
      return 0;
    case WM_DESTROY:
      hwnd_ = nullptr;
      PostQuitMessage(0);
      return 0;
    default: return DefWindowProcW(hwnd_, message, wParam, lParam);
  }
}

std::uint32_t MainWindow::Dpi() const {
  const UINT dpi = hwnd_ != nullptr ? GetDpiForWindow(hwnd_) : 0;
  return dpi != 0 ? dpi : 96;
}

int MainWindow::Px(double twips) const { return TwipsToPixels(twips, Dpi()); }

int MainWindow::Twips(int pixels) const { return PixelsToTwips(pixels, Dpi()); }

void MainWindow::MoveControl(HWND control, const LayoutRect& rect) {
  MoveWindow(control, Px(rect.left), Px(rect.top), Px(rect.width), Px(rect.height), TRUE);
}

void MainWindow::ReSize() {
  if (IsIconic(hwnd_)) {
    if (menus_.OptionChecked(kOptionTray)) ShowWindow(hwnd_, SW_HIDE);
    return;
  }
  RECT client;
  if (!GetClientRect(hwnd_, &client)) return;
  MainLayoutInput input;
  input.innerWidth = Twips(client.right);
  input.innerHeight = Twips(client.bottom);
  input.paneWidth = paneWidth_;
  input.tree = treeRect_;
  input.frame = frameRect_;
  input.editor = editorRect_;
  input.editorVisible = editorShown_;
  const MainLayout layout = tapwright::ReSize(input);
  for (int i = 0; i < kButtonCount; ++i) MoveControl(cmdMenu[i], layout.buttons[i]);
  if (layout.tree) MoveControl(tv, treeRect_ = *layout.tree);
  if (layout.frame) MoveControl(numberBoxes_.Frame(), frameRect_ = *layout.frame);
  if (layout.splitter) {
    splitterLeft_ = layout.splitter->left;
    MoveControl(picSplit.Window(), *layout.splitter);
  }
  if (layout.editor) {
    editorRect_ = *layout.editor;
    txtLog.Move(Px(editorRect_.left), Px(editorRect_.top), Px(editorRect_.width), Px(editorRect_.height));
  }
}

void MainWindow::OnSplitterDragged(int pixelX) {
  RECT client;
  GetClientRect(hwnd_, &client);
  splitterLeft_ = ClampSplitterLeft(static_cast<double>(splitterLeft_) + Twips(pixelX), Twips(client.right));
  SetWindowPos(picSplit.Window(), nullptr, Px(splitterLeft_), 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
}

void MainWindow::OnSplitterReleased() {
  paneWidth_ = splitterLeft_;
  treeRect_.width = splitterLeft_;
  ReSize();
}

void MainWindow::OnCommand(int id, int code, HWND control) {
  if (control != nullptr && id >= kButtonIdBase && id < kButtonIdBase + kButtonCount) {
    if (code == BN_CLICKED) PressButton(id - kButtonIdBase);
    return;
  }
  if (control != nullptr) return;
  if (id >= kFileItemBase && id < kFileItemBase + kFileItemCount) {
    const int index = id - kFileItemBase;
    if (index < kButtonCount) {
      PressButton(index);
    } else if (!files_->OverwriteSave()) {
      PressButton(3);
    }
  } else if (id == kFileEnd) {
    SendMessageW(hwnd_, WM_CLOSE, 0, 0);
  } else if (id >= kOptionItemBase && id < kOptionItemBase + kOptionItemCount) {
    OnOptionItem(id - kOptionItemBase);
  }
}

void MainWindow::PressButton(int index) {
  // While a playback runs only the Play button's stop is possible; the buttons are disabled then, but the
  // File menu and its shortcuts still reach here.
  if (player_.IsPlaying && index != 1) return;
  SetTitle("Tapwright");
  SetIcon(WindowIcon::kIdle);
  player_.RemainingLoops = 0;
  if (index <= 2) {
    player_.RemainingLoops = -1;
    player_.CurrentLine = 0;
  }
  switch (index) {
    case 0: sRec(); break;
    case 1: playbackCommands_->OnPlayButton(); break;
    case 2: files_->Clear(); break;
    case 3: files_->SaveAs(); break;
    case 4: files_->Open(); break;
    default: break;
  }
}

void MainWindow::OnButtonRightClick(int index) {
  if (index != 3) {
    PopUpFileMenu();
  } else if (!files_->OverwriteSave()) {
    PressButton(3);
  }
}

void MainWindow::OnOptionItem(int index) {
  if (index == kOptionDialog) return;
  menus_.ToggleOption(index);
  const bool checked = menus_.OptionChecked(index);
  if (index == kOptionTop) {
    SetWindowPos(hwnd_, checked ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  } else if (index == kOptionTray) {
    SwitchTray();
  } else if (index == kOptionTreeIcon) {
    RebuildMacroTree();
  }
}

void MainWindow::SwitchTray() {
  ShowWindow(hwnd_, SW_HIDE);
  LONG_PTR style = GetWindowLongPtrW(hwnd_, GWL_EXSTYLE);
  if (menus_.OptionChecked(kOptionTray)) {
    SetTrayIcon(hwnd_, NIM_ADD, SmallIcon(icon_));
    style &= ~static_cast<LONG_PTR>(WS_EX_APPWINDOW);
  } else {
    SetTrayIcon(hwnd_, NIM_DELETE, nullptr);
    style |= WS_EX_APPWINDOW;
  }
  SetWindowLongPtrW(hwnd_, GWL_EXSTYLE, style);
  ShowWindow(hwnd_, SW_SHOW);
}

void MainWindow::ToggleMainWindow() {
  if (IsWindowVisible(hwnd_)) {
    ShowWindow(hwnd_, SW_HIDE);
  } else if (IsIconic(hwnd_)) {
    ShowWindow(hwnd_, SW_RESTORE);
  } else {
    ShowWindow(hwnd_, SW_SHOW);
  }
  SetForegroundWindow(hwnd_);
}

void MainWindow::OnHotkey(WPARAM id) {
  switch (id) {
    case kHotkeyShowHide: ToggleMainWindow(); break;
    case kHotkeyRecord: sRec(); break;
    case kHotkeyPlayAbort: playbackCommands_->OnPlayAbortHotkey(); break;
    case kHotkeyPauseResume: playbackCommands_->OnPauseResumeHotkey(); break;
    default:
      if (id >= kMacroHotkeyBase) PlayMacroHotkey(id - kMacroHotkeyBase);
      break;
  }
}

void MainWindow::PlayMacroHotkey(std::size_t index) {
  if (player_.PlayLocked || index >= macroHotkeyFiles_.size()) return;
  const std::string path = macroHotkeyFiles_[index];
  if (platform_.files.GetPathKind(path) != PathKind::kFile) return;
  const std::string kept = EditorText();
  files_->sReadText(path);
  playbackCommands_->OnPlayAbortHotkey();
  SetEditorText(kept);
}

void MainWindow::PopUpFileMenu() {
  POINT cursor;
  GetCursorPos(&cursor);
  TrackPopupMenu(menus_.FileMenu(), TPM_LEFTALIGN | TPM_RIGHTBUTTON, cursor.x, cursor.y, 0, hwnd_, nullptr);
}

void MainWindow::PopUpCommandMenu() {
  if (GetMenuItemCount(menus_.CommandMenu()) <= 0) return;
  POINT cursor;
  GetCursorPos(&cursor);
  TrackPopupMenu(menus_.CommandMenu(), TPM_LEFTALIGN | TPM_RIGHTBUTTON, cursor.x, cursor.y, 0, hwnd_,
                 nullptr);
}

void MainWindow::OnTrayMessage(LPARAM lParam) {
  switch (LOWORD(lParam)) {
    case WM_LBUTTONDOWN: ToggleMainWindow(); break;
    case WM_RBUTTONDOWN:
      SetForegroundWindow(hwnd_);
      platform_.events.ProcessPendingEvents();
      PopUpFileMenu();
      break;
    default: break;
  }
}

void MainWindow::sLoopPlay() {
  if (playback_) playback_->sLoopPlay();
}

// Recording comes with the recorder; until then the Record button and hotkey do nothing.
void MainWindow::sRec() {}

}  // namespace tapwright
