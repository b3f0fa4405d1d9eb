/*
 * Builds the modal options dialog, runs it and carries events between its controls and
 * OptionsDialog. Create makes the window, the pages and the buttons, arranges them and lets the
 * logic load its values; Run then loops until Close sets closed_. Notifications arrive in
 * HandleMessage or in callbacks of the controls and reach the logic through Raise, and the logic
 * answers by calling the view methods. Place notes positions in 96-dpi units that Arrange applies
 * for the current DPI. Focus changes update highlighted_ and focusedFileBox_, from which
 * OnControlColor picks the colours.
 */
#include "options/win32/options_window.h"

#include <commctrl.h>
#include <uxtheme.h>
#include <windowsx.h>

#include <algorithm>

#include "platform/win32/ui/bound_window.h"
#include "platform/win32/ui/code_dialog.h"
#include "platform/win32/ui/control.h"
#include "platform/win32/ui/forwarding_pane.h"
#include "platform/win32/ui/held_keys.h"
#include "platform/win32/ui/modal_loop.h"
#include "platform/win32/ui/window_class.h"
#include "platform/win32/ui/window_dpi.h"
#include "platform/win32/ui/window_placement.h"
#include "platform/win32/wide_text.h"

namespace tapwright {
namespace {

// Units at 96 dpi. A page placed at 2, 21 ends at 490 and 374, inside the tab control's 492 by
// 377; the buttons below it run from 381 to 405, inside the client height of 409.
constexpr int kClientWidth = 492;
constexpr int kClientHeight = 409;
constexpr int kPageWidth = 488;
constexpr int kPageHeight = 353;
constexpr COLORREF kPageColor = RGB(240, 255, 255);
constexpr COLORREF kFocusedBoxColor = RGB(170, 255, 255);
constexpr COLORREF kFocusedLabelColor = RGB(0, 0, 255);
constexpr int kFontPoints = 9;
constexpr std::array<std::string_view, 3> kTabCaptions = {"全般", "ホットキー", "自動実行"};

}  // namespace

// Returns only when the dialog has ended, or at once when it could not be made. The dialog object
// is held by reference and must outlive the call.
void ShowOptionsWindow(HWND owner, OptionsDialog& dialog) {
  OptionsWindow window(owner, dialog);
  if (window.Create()) window.Run();
}

OptionsWindow::OptionsWindow(HWND owner, OptionsDialog& dialog) : owner_(owner), dialog_(dialog) {}

// The order matters: brushes before the panes that are given one, the window before anything that
// asks for its DPI, the tooltips window before the controls that register with it, and all
// controls before Arrange and Load.
bool OptionsWindow::Create() {
  const HINSTANCE instance = GetModuleHandleW(nullptr);
  INITCOMMONCONTROLSEX classes{sizeof classes, ICC_TAB_CLASSES | ICC_LISTVIEW_CLASSES | ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&classes);
  pageBrush_.Reset(CreateSolidBrush(kPageColor));
  focusedBoxBrush_.Reset(CreateSolidBrush(kFocusedBoxColor));
  boxBrush_.Reset(CreateSolidBrush(RGB(255, 255, 255)));

  // HandleMessage stores the handle in hwnd_ at WM_INITDIALOG, during this call, so the result is
  // needed only to see a failure.
  if (CreateCodeDialog(owner_, WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | WS_CLIPCHILDREN,
                       WS_EX_CONTROLPARENT | WS_EX_TOPMOST, BoundDialogProcedure<OptionsWindow>,
                       reinterpret_cast<LPARAM>(this)) == nullptr) {
    return false;
  }
  SetWindowTextW(hwnd_.get(), L"Tapwright オプション");
  font_ = MessageFont(kFontPoints, Dpi());
  // Owned by the dialog, so the system destroys it together with the dialog.
  tooltips_ =
      CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP, CW_USEDEFAULT,
                      CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, hwnd_.get(), nullptr, instance, nullptr);
  // Long tooltips wrap instead of running off the screen.
  SendMessageW(tooltips_, TTM_SETMAXTIPWIDTH, 0, Px(400));

  for (int page = 0; page < 3; ++page) {
    pages_[page] = MakePane(hwnd_.get(), kOptionsPageIdBase + page);
    Place(pages_[page], 2, 21, kPageWidth, kPageHeight);
  }
  if (!CreateGeneralPage() || !CreateHotkeyPage() || !CreateSchedulePage()) return false;
  // Made in the order they stand, at 232, 318 and 404, and not in that of the enum, so that Tab
  // walks them left to right.
  if (!MakeButton(OptionsButton::kOk) || !MakeButton(OptionsButton::kCancel) ||
      !MakeButton(OptionsButton::kApply)) {
    return false;
  }

  // Under the pages, which cover its body: the pages take the clicks and paint over it. It comes last in the
  // Tab order; Ctrl+Tab changes the page from anywhere.
  tabs_ = MakeChild(hwnd_.get(), WC_TABCONTROLW, "", WS_TABSTOP | WS_CLIPSIBLINGS, kOptionsTabsId);
  for (int page = 0; page < 3; ++page) {
    // A tab item wants a writable pointer, hence the local string.
    std::wstring caption = Utf8ToWide(kTabCaptions[page]);
    TCITEMW tab{};
    tab.mask = TCIF_TEXT;
    tab.pszText = caption.data();
    SendMessageW(tabs_, TCM_INSERTITEMW, page, reinterpret_cast<LPARAM>(&tab));
  }
  SetWindowPos(tabs_, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  Place(tabs_, 0, 0, 492, 377);
  // Needs every control in place: it moves them, gives them the font and, without a suggested
  // rectangle, centres the dialog over its owner.
  Arrange(nullptr);
  ShowPage(0);

  // The logic writes its values through the view methods, which use the controls directly, so they
  // must all exist by now.
  dialog_.Load(*this);
  PlaceEditorShownBox();
  SetWindowPos(hwnd_.get(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  return true;
}

// Runs the dialog modally: the owner stays disabled while messages go through FilterMessage, until
// closed_ is set. The window is destroyed here and not in Close.
void OptionsWindow::Run() {
  if (!hwnd_) return;
  DisabledOwner disabledOwner(owner_);
  ShowWindow(hwnd_.get(), SW_SHOW);
  SetFocus(tabs_);
  RunModalLoop(
      hwnd_.get(), [this] { return !closed_; }, [this](MSG& message) { return FilterMessage(message); });
  // The owner first, so that the system gives it the activation back and no other program.
  disabledOwner.Enable();
  hwnd_.Reset();
}

// True means the message is used up. One for a window outside the dialog gets false, so that it
// takes its normal way.
bool OptionsWindow::FilterMessage(MSG& message) {
  if (message.hwnd != hwnd_.get() && !IsChild(hwnd_.get(), message.hwnd)) return false;
  // A control that takes every key for itself (a hotkey box) keeps Ctrl+Tab too.
  if (message.message == WM_KEYDOWN && message.wParam == VK_TAB && IsKeyHeld(VK_CONTROL) &&
      !WantsAllKeys(GetFocus(), message)) {
    const int count = static_cast<int>(SendMessageW(tabs_, TCM_GETITEMCOUNT, 0, 0));
    // Going back is written as count - 1 steps forward, as the remainder of a negative number
    // would be negative. With three tabs, 0 goes back to (0 + 2) % 3 = 2, and 2 goes on to (2 + 1)
    // % 3 = 0.
    const int step = IsKeyHeld(VK_SHIFT) ? count - 1 : 1;
    const int page = (static_cast<int>(SendMessageW(tabs_, TCM_GETCURSEL, 0, 0)) + step) % count;
    // TCM_SETCURSEL sends no TCN_SELCHANGE, so the page has to be changed by hand.
    SendMessageW(tabs_, TCM_SETCURSEL, page, 0);
    ShowPage(page);
    return true;
  }
  if (message.message == WM_KEYDOWN && message.wParam == VK_RETURN) {
    // Enter presses the focused button, goes to a control that takes it (a dropped list, a hotkey box),
    // and does nothing anywhere else: a half-filled page is never applied by accident.
    const HWND focus = GetFocus();
    if (focus != nullptr && IsPushButton(focus)) {
      // A disabled button does nothing, but the key is used up all the same.
      if (IsWindowEnabled(focus)) SendMessageW(focus, BM_CLICK, 0, 0);
      return true;
    }
    // Asks as the dialog manager does, with the message attached, so that a control can decide by
    // the key itself.
    const LRESULT wants =
        focus != nullptr ? SendMessageW(focus, WM_GETDLGCODE, VK_RETURN, reinterpret_cast<LPARAM>(&message))
                         : 0;
    // Swallowed here, since IsDialogMessageW would turn Enter into IDOK, which OnCommand takes for
    // OK.
    if ((wants & (DLGC_WANTALLKEYS | DLGC_WANTMESSAGE)) == 0) return true;
    TranslateMessage(&message);
    DispatchMessageW(&message);
    return true;
  }
  return IsDialogMessageW(hwnd_.get(), &message) != FALSE;
}

// TRUE tells the dialog manager that the message was handled, FALSE leaves it to the default
// handling. The colour messages are the exception: they return the brush itself, or null for the
// default one.
INT_PTR OptionsWindow::HandleMessage(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    // The focus is set once the window shows.
    case WM_INITDIALOG: hwnd_.Reset(dialog); return FALSE;
    // The window is going, from whatever cause; hwnd_ lets go of the handle so that it is not
    // destroyed a second time.
    case WM_NCDESTROY: hwnd_.Release(); return FALSE;
    case WM_COMMAND: return OnCommand(wParam, lParam) ? TRUE : FALSE;
    case WM_NOTIFY: {
      LRESULT result = 0;
      if (!OnNotify(*reinterpret_cast<const NMHDR*>(lParam), result)) return FALSE;
      // The return value only says that the message was handled; the answer for the control that
      // sent it goes through DWLP_MSGRESULT.
      SetWindowLongPtrW(dialog, DWLP_MSGRESULT, result);
      return TRUE;
    }
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLOREDIT:
      return reinterpret_cast<INT_PTR>(OnControlColor(
          reinterpret_cast<HWND>(lParam), reinterpret_cast<HDC>(wParam), message == WM_CTLCOLOREDIT));
    // Closing counts as Cancel. The window is not destroyed here but stays until the loop in Run
    // ends.
    case WM_CLOSE: Raise([this] { dialog_.OnCancel(); }); return TRUE;
    case kScheduleMenuChosen: Raise([this] { dialog_.OnScheduleMenuStop(); }); return TRUE;
    case WM_DPICHANGED: Arrange(reinterpret_cast<const RECT*>(lParam)); return TRUE;
    default: return FALSE;
  }
}

// Sorts by sender: first the commands without a control and the standard ids, then the controls
// that handle their own notifications, last the plain windows, known by their handles.
bool OptionsWindow::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(wParam);
  const int code = HIWORD(wParam);
  if (lParam == 0 || id == IDOK || id == IDCANCEL) {
    // From the dialog manager (Esc) or from outside, as a dialog's OK and Cancel.
    if (id == IDOK) Raise([this] { dialog_.OnOk(); });
    if (id == IDCANCEL) Raise([this] { dialog_.OnCancel(); });
    return true;
  }
  if (ReflectCommand(wParam, lParam)) return true;
  const auto control = reinterpret_cast<HWND>(lParam);
  if (control == editorShown_ && code == BN_CLICKED) {
    Raise([this] { dialog_.OnEditorShownClicked(); });
    return true;
  }
  // Label 5 is the font size's and label 11 the window wait's, as CreateGeneralPage numbers them.
  if (control == fontSize_ && (code == CBN_SETFOCUS || code == CBN_KILLFOCUS)) {
    Highlight(labels_[5], code == CBN_SETFOCUS);
    return true;
  }
  if (control == windowWait_ && (code == EN_SETFOCUS || code == EN_KILLFOCUS)) {
    Highlight(labels_[11], code == EN_SETFOCUS);
    return true;
  }
  // These codes come only from buttons with BS_NOTIFY, the style MakeOption gives the options.
  if (code == BN_SETFOCUS || code == BN_KILLFOCUS) {
    // The option buttons show their own caption in blue.
    Highlight(control, code == BN_SETFOCUS);
    return true;
  }
  return false;
}

bool OptionsWindow::OnNotify(const NMHDR& header, LRESULT& result) {
  if (header.hwndFrom == tabs_ && header.code == TCN_SELCHANGE) {
    ShowPage(static_cast<int>(SendMessageW(tabs_, TCM_GETCURSEL, 0, 0)));
    return true;
  }
  const bool macroList = header.hwndFrom == macroHotkeys_.Window();
  const bool scheduleList = header.hwndFrom == schedule_.Window();
  if (!macroList && !scheduleList) return ReflectNotify(reinterpret_cast<LPARAM>(&header), result);
  switch (header.code) {
    case LVN_ITEMCHANGED: {
      // A row the user selected with the keys; a click comes as NM_CLICK, and the list's own changes
      // come from no input at all.
      const auto& change = reinterpret_cast<const NMLISTVIEW&>(header);
      // Only the step from unselected to selected counts. Moving from row 1 to row 2 reports both
      // rows, and only the report for row 2 passes.
      const bool selected =
          (change.uNewState & LVIS_SELECTED) != 0 && (change.uOldState & LVIS_SELECTED) == 0;
      const bool mouseHeld = IsKeyHeld(VK_LBUTTON) || IsKeyHeld(VK_RBUTTON);
      // While a mouse button is down the click notification will follow, and taking this one too
      // would report the row twice.
      if (!selected || change.iItem < 0 || listsChanging_ || mouseHeld) return false;
      RowClicked(macroList, change.iItem);
      return true;
    }
    case NM_CLICK:
    case NM_DBLCLK:
    case NM_RCLICK:
    case NM_RDBLCLK: {
      // Every click on a row, also on the one already selected, takes the row into the boxes.
      const ReportList& list = macroList ? macroHotkeys_ : schedule_;
      // The click's own point: the last message's may be a later one.
      POINT at = reinterpret_cast<const NMITEMACTIVATE&>(header).ptAction;
      // The point is relative to the list, while RowAt is given screen coordinates.
      ClientToScreen(header.hwndFrom, &at);
      const std::optional<std::int32_t> row = list.RowAt(at);
      if (row) RowClicked(macroList, *row);
      const bool right = header.code == NM_RCLICK || header.code == NM_RDBLCLK;
      // Raised after the row has been taken over, and also for a click beside the rows, when row
      // is empty.
      if (scheduleList) Raise([this, row, right] { dialog_.OnScheduleMouseUp(row, right); });
      return true;
    }
    default: return false;
  }
}

void OptionsWindow::RowClicked(bool macroList, std::int32_t row) {
  if (macroList) {
    Raise([this, row] { dialog_.OnMacroHotkeyRowClick(row); });
  } else {
    Raise([this, row] { dialog_.OnScheduleRowClick(row); });
  }
}

// Sets the text colours on the control's DC and returns the brush for its background. Null leaves
// the control its default colours.
HBRUSH OptionsWindow::OnControlColor(HWND control, HDC dc, bool edit) {
  if (edit) {
    // The file boxes; the hotkey boxes colour themselves.
    const bool focused = control == focusedFileBox_;
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    // The same colour as the brush: the text is drawn on this colour, and a different one would
    // show as a band behind it.
    SetBkColor(dc, focused ? kFocusedBoxColor : RGB(255, 255, 255));
    return focused ? focusedBoxBrush_.get() : boxBrush_.get();
  }
  // Labels, option buttons, the check box and the group frames sit on the pages' colour.
  wchar_t className[16] = {};
  // The class is checked because a read-only or disabled edit box also asks through
  // WM_CTLCOLORSTATIC and must not take the page's colour. A class name too long for the buffer is
  // cut and matches neither.
  GetClassNameW(control, className, 16);
  const bool decoration = lstrcmpiW(className, L"Static") == 0 || lstrcmpiW(className, L"Button") == 0;
  // Children of the dialog itself, such as OK and Cancel, keep the system's colours.
  if (GetParent(control) == hwnd_.get() || !decoration) return nullptr;
  const bool blue = std::find(highlighted_.begin(), highlighted_.end(), control) != highlighted_.end();
  SetTextColor(dc, blue ? kFocusedLabelColor : RGB(0, 0, 0));
  SetBkColor(dc, kPageColor);
  return pageBrush_.get();
}

// A control is listed once at most, however often this is called, so a single erase is enough. The
// repaint makes it ask OnControlColor again.
void OptionsWindow::Highlight(HWND control, bool on) {
  if (control == nullptr) return;
  const auto found = std::find(highlighted_.begin(), highlighted_.end(), control);
  if (on && found == highlighted_.end()) highlighted_.push_back(control);
  if (!on && found != highlighted_.end()) highlighted_.erase(found);
  InvalidateRect(control, nullptr, TRUE);
}

// Does not touch the selected tab; the callers have that right already. A control on a hidden page
// counts as invisible because IsWindowVisible looks at its parents too.
void OptionsWindow::ShowPage(int page) {
  const HWND focus = GetFocus();
  for (int i = 0; i < 3; ++i) ShowWindow(pages_[i], i == page ? SW_SHOW : SW_HIDE);
  // The focus may not stay on a page no one sees.
  if (focus != nullptr && focus != tabs_ && !IsWindowVisible(focus) && IsChild(hwnd_.get(), focus))
    SetFocus(tabs_);
}

int OptionsWindow::Dpi() const { return WindowDpi(hwnd_.get()); }

void OptionsWindow::Place(HWND control, int x, int y, int width, int height) {
  layout_.Place(control, x, y, width, height);
}

// Lays everything out for the current DPI. Null means the first layout; otherwise the rectangle
// comes from WM_DPICHANGED and gives only the position, since the size follows from the client
// area.
void OptionsWindow::Arrange(const RECT* suggested) {
  // The controls take the new font before the old one goes.
  GdiObject<HFONT> font = MessageFont(kFontPoints, Dpi());
  layout_.Apply(Dpi(), font.get());
  for (HotkeyEntryControl& hotkey : hotkeys_) hotkey.SetFont(font.get());
  if (editorShown_ != nullptr)
    SendMessageW(editorShown_, WM_SETFONT, reinterpret_cast<WPARAM>(font.get()), FALSE);
  // From here font_ is the new font, which the picker and PlaceEditorShownBox below rely on; the
  // old one goes when the function returns.
  std::swap(font, font_);
  macroHotkeys_.ScaleColumns(Dpi());
  schedule_.ScaleColumns(Dpi());
  // Layout_ does not know the picker, which fills its box and is sized after the box has its new
  // size.
  if (picker_ != nullptr) {
    RECT inner;
    GetClientRect(pickerBox_, &inner);
    MoveWindow(picker_, 0, 0, inner.right, inner.bottom, FALSE);
    SendMessageW(picker_, WM_SETFONT, reinterpret_cast<WPARAM>(font_.get()), FALSE);
  }
  PlaceEditorShownBox();
  SendMessageW(tooltips_, TTM_SETMAXTIPWIDTH, 0, Px(400));

  RECT frame{0, 0, Px(kClientWidth), Px(kClientHeight)};
  const auto style = static_cast<DWORD>(GetWindowLongPtrW(hwnd_.get(), GWL_STYLE));
  const auto exStyle = static_cast<DWORD>(GetWindowLongPtrW(hwnd_.get(), GWL_EXSTYLE));
  // Adds caption and border to the client size, so that the client area comes out at exactly 492
  // by 409 units.
  AdjustWindowRectEx(&frame, style, FALSE, exStyle);
  const int width = frame.right - frame.left;
  const int height = frame.bottom - frame.top;
  if (suggested != nullptr) {
    SetWindowPos(hwnd_.get(), nullptr, suggested->left, suggested->top, width, height,
                 SWP_NOZORDER | SWP_NOACTIVATE);
  } else {
    const POINT at = CentredOverOwner(owner_, width, height);
    SetWindowPos(hwnd_.get(), nullptr, at.x, at.y, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
  }
  RedrawWindow(hwnd_.get(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

// Made visible but without a size, which Arrange gives it later. For a child window the menu
// parameter carries the control id. Null when it could not be made.
HWND OptionsWindow::MakeChild(HWND parent, const wchar_t* className, std::string_view text, DWORD style,
                              int id, DWORD exStyle) {
  return CreateWindowExW(exStyle, className, Utf8ToWide(text).c_str(), WS_CHILD | WS_VISIBLE | style, 0, 0, 0,
                         0, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                         GetModuleHandleW(nullptr), nullptr);
}

// The controls have the pane as their parent, yet their notifications have to reach the dialog;
// that is why it is a forwarding one.
HWND OptionsWindow::MakePane(HWND parent, int id) {
  return CreateForwardingPane(parent, id, pageBrush_.get());
}

HWND OptionsWindow::MakeLabel(HWND parent, int index, std::string_view text) {
  labels_[index] =
      MakeChild(parent, L"STATIC", text, SS_LEFT | SS_NOPREFIX | SS_CENTERIMAGE, kOptionsLabelIdBase + index);
  return labels_[index];
}

// The frame can be a parent itself, as for the check box on the first page: it forwards
// notifications, and WS_EX_CONTROLPARENT lets Tab reach the child. At 5 from the left and 10
// narrower than the page, it leaves 5 free on both sides.
HWND OptionsWindow::MakeGroupBox(HWND page, int index, std::string_view caption, int top, int height) {
  const HWND group = MakeChild(page, L"BUTTON", caption, BS_GROUPBOX | WS_CLIPSIBLINGS,
                               kOptionsGroupIdBase + index, WS_EX_TRANSPARENT | WS_EX_CONTROLPARENT);
  if (group == nullptr) return nullptr;
  ForwardToParent(group);
  groups_[index] = group;
  Place(group, 5, top, kPageWidth - 10, height);
  return group;
}

// WS_GROUP on the first option starts the group the arrow keys stay in, so first must be true for
// exactly one option of a row, the one created first.
HWND OptionsWindow::MakeOption(HWND pane, int id, std::string_view caption, std::string_view tooltip,
                               bool first) {
  const HWND option = MakeChild(pane, L"BUTTON", caption,
                                BS_AUTORADIOBUTTON | BS_NOTIFY | WS_TABSTOP | (first ? WS_GROUP : 0), id);
  // Unthemed, so that the caption takes the colour the dialog gives it.
  SetWindowTheme(option, L"", L"");
  if (!tooltip.empty()) AddTip(option, tooltip);
  return option;
}

void OptionsWindow::LowerGroupBox(int index, HWND after) {
  // Under the controls it frames, which then paint over it and never under it.
  SetWindowPos(groups_[index], after, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void OptionsWindow::AddTip(HWND control, std::string_view text) {
  if (control != nullptr && tooltips_ != nullptr)
    AddToolTip(tooltips_, GetParent(control), control, Utf8ToWide(text).c_str());
}

// The design decides the parent: the dialog for kOnDialog, otherwise the page with that index,
// which must exist already.
bool OptionsWindow::MakeButton(OptionsButton button) {
  const OptionsButtonDesign& design = DesignOf(button);
  Button& control = ButtonOf(button);
  const HWND parent = design.page == kOnDialog ? hwnd_.get() : pages_[static_cast<std::size_t>(design.page)];
  if (!control.Create(parent, {.caption = design.caption,
                               .tooltip = design.tooltip,
                               .id = kOptionsButtonIdBase + static_cast<int>(button),
                               .tooltips = tooltips_})) {
    return false;
  }
  Place(control.Window(), design.x, design.y, design.width, design.height);
  // The function pointer is copied into the callback, which outlives this call; dialog_ is reached
  // through this when the click comes.
  control.onClick = [this, press = design.press] { Raise([this, press] { press(dialog_); }); };
  return true;
}

bool OptionsWindow::MakeFileBox(FileBox box, HWND parent, std::string_view tooltip, int labelIndex) {
  FileNameBox& control = FileBoxControl(box);
  if (!control.Create(parent, kOptionsFileBoxIdBase + static_cast<int>(box), tooltip, tooltips_))
    return false;
  const HWND edit = control.Window();
  control.onFocusChange = [this, edit, labelIndex](bool focused) {
    // A loss clears the mark only if it is still this box's. Should the next box report its gain
    // first, the late loss of the old one leaves the new mark alone.
    focusedFileBox_ = focused ? edit : (focusedFileBox_ == edit ? nullptr : focusedFileBox_);
    Highlight(labels_[labelIndex], focused);
    InvalidateRect(edit, nullptr, TRUE);
  };
  control.onDrop = [this, box](const std::vector<std::string>& files) {
    // The list is captured by reference and not copied, as it is used only within the drop.
    Raise([this, box, &files] { dialog_.OnFileDrop(box, files); });
  };
  return true;
}

bool OptionsWindow::MakeHotkeyBox(HotkeyBox box, HWND parent, HotkeyEntryMode mode, std::string_view tooltip,
                                  int labelIndex) {
  HotkeyEntryControl& control = HotkeyControl(box);
  if (!control.Create(parent, {.mode = mode,
                               .alignment = 2,
                               .tooltip = tooltip,
                               .id = kOptionsHotkeyIdBase + static_cast<int>(box),
                               .tooltips = tooltips_})) {
    return false;
  }
  // The captured control is an element of hotkeys_, a member of this window, and not a local.
  control.onFocusChange = [this, &control, labelIndex](bool focused) {
    Highlight(labels_[labelIndex], focused);
    control.SetBackColor(focused ? kFocusedBoxColor : RGB(255, 255, 255));
  };
  return true;
}

// Values up to 4 are their own slot, higher ones move down by three: 8 takes slot 5. The values 5
// to 7 between them serve as indices of other labels and must not be passed, as they would land on
// slots 2 to 4.
HotkeyEntryControl& OptionsWindow::HotkeyControl(HotkeyBox box) {
  const auto index = static_cast<int>(box);
  return hotkeys_[static_cast<std::size_t>(index <= 4 ? index : index - 3)];
}

FileNameBox& OptionsWindow::FileBoxControl(FileBox box) {
  switch (box) {
    case FileBox::kStartMacro: return fileBoxes_[0];
    case FileBox::kMacroHotkeyFile: return fileBoxes_[1];
    case FileBox::kScheduleFile: break;
  }
  return fileBoxes_[2];
}

// OptionsDialogView: what belongs to no page

WindowHandle OptionsWindow::DialogWindow() { return reinterpret_cast<WindowHandle>(hwnd_.get()); }

void OptionsWindow::ShowMessage(std::string_view text) {
  MessageBoxW(hwnd_.get(), Utf8ToWide(text).c_str(), L"Tapwright", MB_OK);
}

// May be called from inside an event handler: the window and its controls stay until the loop has
// ended and Run destroys them.
void OptionsWindow::Close() {
  closed_ = true;
  // The loop waits for a message; this one lets it see that the dialog has ended.
  PostMessageW(hwnd_.get(), WM_NULL, 0, 0);
}

}  // namespace tapwright
