#include "shell/win32/main_window.h"

#include <commctrl.h>

#include "editing/win32/capture_window.h"
#include "platform/shift_state.h"
#include "platform/twips.h"
#include "platform/win32/ui/bound_window.h"
#include "platform/win32/ui/control.h"
#include "platform/win32/ui/held_keys.h"
#include "platform/win32/ui/window_class.h"
#include "platform/win32/ui/window_dpi.h"

namespace tapwright {
namespace {

constexpr wchar_t kClassName[] = L"TapwrightMain";
constexpr wchar_t kOwnerClassName[] = L"TapwrightOwner";
// Button i has the id 200 + i; DefaultButton reports the same number.
constexpr int kButtonIdBase = 200;
constexpr int kTreeId = 400;
constexpr int kEditorId = 500;

constexpr std::array<std::string_view, kMainButtonCount> kButtonCaptions = {"記録", "再生", "クリア", "保存",
                                                                            "読込"};
constexpr std::array<std::string_view, kMainButtonCount> kButtonTips = {
    "操作記録の開始/終了", "操作記録を再生", "操作記録をクリア", "マクロの保存。右クリックで上書き保存",
    "マクロの読み込み"};

// Design-time height of the tree, in twips, until the first layout.
constexpr int kInitialTreeHeight = 2000;

// The hidden window that owns the main window: an owned window has a taskbar button only while it says so
// (WS_EX_APPWINDOW), which is what lets the tray option take the button away.
HWND CreateOwnerWindow(HINSTANCE instance) {
  RegisterWindowClass(instance, kOwnerClassName, DefWindowProcW, nullptr, nullptr);
  return CreateWindowExW(WS_EX_TOOLWINDOW, kOwnerClassName, L"Tapwright", WS_POPUP, 0, 0, 0, 0, nullptr,
                         nullptr, instance, nullptr);
}

}  // namespace

MainWindow::MainWindow(Platform& platform, HINSTANCE instance)
    : instance_(instance),
      commandMenu_(editor_, platform.dialogs, platform.processes),
      controller_(platform, *this) {
  commandMenu_.onCapture = [this, &platform](CaptureMode mode) {
    // Its loop is modal like the dialogs': nothing a hotkey or the schedule starts may run under it.
    const MainController::ModalWindowScope modal(controller_);
    ShowCaptureTool(platform, controller_.Input(), hwnd_.get(), editor_, mode);
  };
}

MainWindow::~MainWindow() {
  // The window and its controls go first, while everything their last messages use is still here; the
  // owner window goes with its member.
  hwnd_.Reset();
}

StartOutcome MainWindow::Start(std::string_view argumentText) {
  if (!CreateWindowAndControls()) {
    return {
        .keepRunning = false, .exitStatus = kExitNoWindow, .message = "メインウィンドウを作れませんでした"};
  }
  return controller_.Start(argumentText);
}

bool MainWindow::CreateWindowAndControls() {
  RegisterWindowClass(instance_, kClassName, BoundWindowProcedure<MainWindow>, IDC_ARROW,
                      reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1), CS_DBLCLKS);
  owner_.Reset(CreateOwnerWindow(instance_));
  const HMENU bar = menus_.Create();
  commandMenu_.Fill(menus_.CommandMenu());
  if (CreateWindowExW(0, kClassName, L"Tapwright", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 0, 0,
                      TwipsToPixels(5000, 96), TwipsToPixels(6000, 96), owner_.get(), bar, instance_,
                      this) == nullptr) {
    return false;
  }
  icons_ = WindowIcons::Load(instance_, Dpi());
  SetIcon(WindowIcon::kIdle);
  CreateControls();
  ApplyFont();
  return true;
}

void MainWindow::CreateControls() {
  tooltips_ =
      CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP, CW_USEDEFAULT,
                      CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, hwnd_.get(), nullptr, instance_, nullptr);
  for (int i = 0; i < kMainButtonCount; ++i) {
    const auto button = static_cast<MainButton>(i);
    buttons_[i].Create(hwnd_.get(), {.caption = kButtonCaptions[i],
                                     .tooltip = kButtonTips[i],
                                     .id = kButtonIdBase + i,
                                     .tooltips = tooltips_});
    buttons_[i].onClick = [this, button] { controller_.OnButton(button); };
    // The Save button's overwrite save, the File menu on the others.
    buttons_[i].onRightClick = [this, button] { controller_.OnButtonRightClick(button); };
  }
  macroTree_.Create(hwnd_.get(), kTreeId);
  macroTree_.onMouseUp = [this](TreeMouseButton button, std::int32_t y) {
    controller_.OnTreeMouseUp(button, y);
  };
  macroTree_.onDoubleClick = [this](std::int32_t y) { controller_.OnTreeDoubleClick(y); };
  macroTree_.onMenuItem = [this](TreeMenuItem item) { controller_.OnTreeMenuItem(item); };
  status_.Create(hwnd_.get(), instance_);
  numberBoxes_.Create(hwnd_.get(), instance_, tooltips_);
  numberBoxes_.onRightClick = [this] { controller_.OnBackgroundRightClick(); };
  splitter_.Create(hwnd_.get(), instance_);
  splitter_.onDrag = [this](int x) { OnSplitterDragged(x); };
  splitter_.onRelease = [this] { OnSplitterReleased(); };
  editor_.Create(hwnd_.get(), kEditorId, 0, 0, 0, 0);
  ConnectEditorEvents();

  treeRect_ = {0, kTreeTop, paneWidth_, kInitialTreeHeight};
  frameRect_ = {0, kTreeTop + kInitialTreeHeight + kFrameGap, kMinimumPaneWidth, kFrameHeight};
}

void MainWindow::ConnectEditorEvents() {
  EditorEvents& events = editor_.events;
  events.onKeyDown = [this](int keyCode, int shift) {
    if (keyCode == 'A' && shift == kShiftStateCtrl) editor_.SelectAll();
  };
  events.onKeyPress = [this](int& keyAscii) {
    if (keyAscii == ' ' && IsKeyHeld(VK_CONTROL)) {
      keyAscii = 0;
      PopUpCommandMenu();
    }
  };
  events.onMouseUp = [this](int button, int, int, int) {
    if (button == kButtonMiddle) PopUpCommandMenu();
  };
  events.onChange = [this] { controller_.OnEditorChanged(); };
  events.onCaretLine = [this](std::int32_t line) { controller_.OnEditorCaretLine(line); };
  events.onDrop = [this](const EditorDrop& drop) {
    controller_.OnDrop(drop.files,
                       drop.kind == EditorDrop::Kind::kText ? std::optional(drop.text) : std::nullopt);
  };
}

void MainWindow::ApplyFont() {
  NONCLIENTMETRICSW metrics = {sizeof metrics};
  SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
  LOGFONTW face = metrics.lfMessageFont;
  face.lfHeight = -MulDiv(9, static_cast<int>(Dpi()), 72);
  GdiObject<HFONT> font(CreateFontIndirectW(&face));
  if (!font) return;
  for (Button& button : buttons_) button.SetFont(font.get());
  macroTree_.SetFont(font.get());
  status_.SetFont(font.get());
  numberBoxes_.SetFont(font.get());
  font_ = std::move(font);
  numberBoxes_.Arrange(Dpi());
}

LRESULT MainWindow::HandleMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_NCCREATE: hwnd_.Reset(hwnd); break;
    case WM_COMMAND:
      // Menus and accelerators come from no control; the controls' own commands go to their wrappers.
      if (lParam == 0)
        OnMenuCommand(LOWORD(wParam));
      else
        ReflectCommand(wParam, lParam);
      return 0;
    case WM_NOTIFY:
      if (LRESULT result = 0; ReflectNotify(lParam, result)) return result;
      break;
    case WM_SIZE:
      if (IsIconic(hwnd_.get())) {
        controller_.OnMinimized();
      } else {
        Relayout();
      }
      return 0;
    case WM_RBUTTONDOWN: controller_.OnBackgroundRightClick(); return 0;
    case WM_INITMENUPOPUP: {
      const auto menu = reinterpret_cast<HMENU>(wParam);
      if (menu == menus_.HelpMenu()) controller_.OnHelpMenuOpening();
      if (menu == menus_.OptionMenu()) controller_.OnOptionMenuOpening();
      if (menu == menus_.CommandMenu()) controller_.OnCommandMenuOpening();
      return 0;
    }
    case WM_ACTIVATE:
      // As a dialog does: the control that had the focus gets it back when the window is active again.
      if (LOWORD(wParam) == WA_INACTIVE) {
        const HWND focus = GetFocus();
        if (focus != nullptr && IsChild(hwnd_.get(), focus)) lastFocus_ = focus;
      }
      break;
    case WM_SETFOCUS: RestoreFocus(); return 0;
    case DM_GETDEFID: return DefaultButton();
    case WM_DPICHANGED: OnDpiChanged(*reinterpret_cast<const RECT*>(lParam)); return 0;
    case WM_CLOSE:
      // A copy started from now on waits for this one to be gone instead of taking it for one that runs.
      singleInstance_.BeginEnding();
      controller_.OnClose();
      return 0;
    case WM_ENDSESSION:
      if (wParam != FALSE) controller_.OnEndSession();
      return 0;
    case WM_DESTROY:
      hwnd_.Release();
      PostQuitMessage(0);
      return 0;
    default: break;
  }
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

bool MainWindow::HandleDialogKeys(MSG& message) const {
  return hwnd_.get() != nullptr && IsDialogMessageW(hwnd_.get(), &message) != FALSE;
}

void MainWindow::RestoreFocus() {
  if (lastFocus_ != nullptr && IsChild(hwnd_.get(), lastFocus_) && IsWindowVisible(lastFocus_) &&
      IsWindowEnabled(lastFocus_)) {
    SetFocus(lastFocus_);
  } else if (editorShown_) {
    editor_.Focus();
  }
}

// IsDialogMessageW asks for this when Enter is pressed. With the second button focused, the answer
// holds 201 in the low word and DC_HASDEFID in the high word; 0 means that there is no default
// button.
LRESULT MainWindow::DefaultButton() const {
  // The focused button is the default one; with the focus elsewhere there is none.
  const HWND focus = GetFocus();
  for (int i = 0; i < kMainButtonCount; ++i) {
    if (buttons_[i].Window() == focus) return MAKELRESULT(kButtonIdBase + i, DC_HASDEFID);
  }
  return 0;
}

void MainWindow::OnDpiChanged(const RECT& suggested) {
  if (icons_) icons_->Reload(Dpi());
  macroTree_.OnDpiChanged();
  SetIcon(icon_);
  ApplyFont();
  SetWindowPos(hwnd_.get(), nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
               suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
  Relayout();
}

void MainWindow::OnMenuCommand(int id) {
  if (id >= kFileItemBase && id < kFileItemBase + kFileMenuItemCount) {
    controller_.OnFileMenuItem(static_cast<FileMenuItem>(id - kFileItemBase));
  } else if (id == kFileEnd) {
    SendMessageW(hwnd_.get(), WM_CLOSE, 0, 0);
  } else if (id >= kOptionItemBase && id < kOptionItemBase + kOptionItemCount) {
    controller_.OnOptionItem(static_cast<OptionItem>(id - kOptionItemBase));
  } else if (id >= kHelpItemBase && id < kHelpItemBase + kHelpItemCount) {
    controller_.OnHelpItem(static_cast<HelpItem>(id - kHelpItemBase));
  } else if (id >= kRapidFireItemBase && id < kRapidFireItemBase + kRapidFireModeCount) {
    controller_.OnRapidFireItem(static_cast<RapidFireMode>(id - kRapidFireItemBase));
  } else if (id >= kCommandMenuIdFirst && id <= kCommandMenuIdLast) {
    // Its items may open dialogs, the input box or the capture tool, each with a modal loop of its own.
    const MainController::ModalWindowScope modal(controller_);
    commandMenu_.OnCommand(id);
  }
}

void MainWindow::PopUpCommandMenu() {
  if (GetMenuItemCount(menus_.CommandMenu()) <= 0) return;
  POINT cursor;
  GetCursorPos(&cursor);
  TrackPopupMenu(menus_.CommandMenu(), TPM_LEFTALIGN | TPM_RIGHTBUTTON, cursor.x, cursor.y, 0, hwnd_.get(),
                 nullptr);
}

std::uint32_t MainWindow::Dpi() const { return static_cast<std::uint32_t>(WindowDpi(hwnd_.get())); }

// Rounding loses small differences: at 96 DPI 100 twips become 7 pixels, and 7 pixels read back as
// 105 twips. That is why the layout keeps its own twips and does not read them back from the
// controls.
int MainWindow::Px(double twips) const { return TwipsToPixels(twips, Dpi()); }

int MainWindow::Twips(int pixels) const { return PixelsToTwips(pixels, Dpi()); }

void MainWindow::MoveControl(HWND control, const LayoutRect& rect) {
  MoveWindow(control, Px(rect.left), Px(rect.top), Px(rect.width), Px(rect.height), TRUE);
}

void MainWindow::Relayout() {
  RECT client;
  if (!GetClientRect(hwnd_.get(), &client)) return;
  MainLayoutInput input;
  input.innerWidth = Twips(client.right);
  input.innerHeight = Twips(client.bottom);
  // A width edited by hand may lie outside the window; it gets the limits a drag would have, against the
  // client area the window has once it shows.
  if (requestedPaneWidth_) {
    paneWidth_ = ClampSplitterLeft(*requestedPaneWidth_, input.innerWidth);
    treeRect_.width = paneWidth_;
    if (IsWindowVisible(hwnd_.get())) requestedPaneWidth_.reset();
  }
  input.paneWidth = paneWidth_;
  input.tree = treeRect_;
  input.frame = frameRect_;
  input.editor = editorRect_;
  input.editorVisible = editorShown_;
  input.statusHeight = Twips(status_.Place(client.right, client.bottom));
  const MainLayout layout = ReSize(input);
  for (int i = 0; i < kMainButtonCount; ++i) MoveControl(buttons_[i].Window(), layout.buttons[i]);
  if (layout.tree) MoveControl(macroTree_.Window(), treeRect_ = *layout.tree);
  if (layout.frame) MoveControl(numberBoxes_.Frame(), frameRect_ = *layout.frame);
  if (layout.splitter) {
    splitterLeft_ = layout.splitter->left;
    MoveControl(splitter_.Window(), *layout.splitter);
  }
  if (layout.editor) {
    editorRect_ = *layout.editor;
    editor_.Move(Px(editorRect_.left), Px(editorRect_.top), Px(editorRect_.width), Px(editorRect_.height));
  }
  // Moving a control does not always repaint what it uncovers or what moves with it (the panel's boxes stayed
  // blank after the window grew), so every layout repaints the whole window.
  RedrawWindow(hwnd_.get(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

void MainWindow::OnSplitterDragged(int pixelX) {
  RECT client;
  GetClientRect(hwnd_.get(), &client);
  splitterLeft_ = ClampSplitterLeft(static_cast<double>(splitterLeft_) + Twips(pixelX), Twips(client.right));
  SetWindowPos(splitter_.Window(), nullptr, Px(splitterLeft_), 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
}

void MainWindow::OnSplitterReleased() {
  // The drag overrides a width that is still requested; without the reset, Relayout would put the
  // requested one back. The tree's width is set as well, because ReSize takes the stored rectangle
  // as input.
  requestedPaneWidth_.reset();
  paneWidth_ = splitterLeft_;
  treeRect_.width = splitterLeft_;
  Relayout();
}

}  // namespace tapwright
