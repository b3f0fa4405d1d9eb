// The page "全般": font size, the wait of the W lines, start-up macro, the global hotkeys and recording keys,
// the notification at the end of a playback and the check before it, the editor's layout and the file
// association.
#include <windows.h>
#include <commctrl.h>
#include <uxtheme.h>

#include <algorithm>

#include "options/win32/options_window.h"
#include "platform/win32/ui/gdi_object.h"
#include "platform/win32/ui/radio_group.h"
#include "platform/win32/wide_text.h"

namespace tapwright {
namespace {

// The blanks in front belong to the frame's caption only. PlaceEditorShownBox measures both texts,
// so that the check box covers this one.
constexpr std::string_view kEditorShownGroupCaption = "    テキストボックスの表示";
constexpr std::string_view kEditorShownCaption = "テキストボックスの表示";

struct HotkeyBoxDesign {
  HotkeyBox box;
  HotkeyEntryMode mode;
  std::string_view tooltip;
  // Its place in the group "ホットキー", at 96 dpi: the label's left, the box's left and width, the top.
  int labelLeft;
  int boxLeft;
  int boxWidth;
  int top;
};
// Label and box are children of the page, not of the frame: the first top, 82, lies 25 below the
// frame's 57. A label gets the room before its box less a gap of 4, so 110 - 16 - 4 = 90 on the
// left and 356 - 254 - 4 = 98 on the right.
constexpr HotkeyBoxDesign kHotkeyBoxes[] = {
    {HotkeyBox::kShowHide, HotkeyEntryMode::kHotkey, "Tapwrightの表示/非表示を行うホットキー", 16, 110, 128,
     82},
    {HotkeyBox::kRecord, HotkeyEntryMode::kHotkey, "記録の開始/終了を行うホットキー", 16, 110, 128, 112},
    {HotkeyBox::kPlayAbort, HotkeyEntryMode::kHotkey, "再生/中断を行うホットキー", 16, 110, 128, 142},
    {HotkeyBox::kPauseResume, HotkeyEntryMode::kHotkey, "一時停止/再開を行うホットキー", 16, 110, 128, 172},
    {HotkeyBox::kMoveKey, HotkeyEntryMode::kSingleKey,
     "記録中でこのキーを押している間だけマウス移動の記録を行います", 254, 356, 118, 82},
    {HotkeyBox::kClickKey, HotkeyEntryMode::kSingleKey,
     "記録中でこのキーを押している間だけマウスクリックの記録を行います", 254, 356, 118, 112},
};

constexpr std::string_view kEndNotifierCaptions[] = {"なし", "音", "ダイアログ", "タイトル点滅"};
// Close enough together to leave room in the group's row for the check box 「再生前に検査」.
constexpr int kEndNotifierLefts[] = {0, 64, 116, 216};
// The last option ends at 216 + 112 = 328, just inside its pane of 330. The pane ends at 14 + 330
// = 344 on the page, before the check box at 360.
constexpr int kEndNotifierWidths[] = {60, 48, 96, 112};
// The position here is the index SelectEditorLayout and SelectedEditorLayout deal in, so
// reordering the captions changes what an index means.
constexpr std::string_view kEditorLayoutCaptions[] = {"行数+ルーラー", "行数", "なし"};
constexpr int kEditorLayoutLefts[] = {0, 128, 208};
constexpr int kEditorLayoutWidths[] = {120, 72, 72};

}  // namespace

// Fills the first page. A file box, hotkey box or button that cannot be made ends it with false,
// which Create passes on. Place gets 96-dpi units throughout, and Arrange fits them to the
// window's DPI afterwards.
bool OptionsWindow::CreateGeneralPage() {
  const HWND page = pages_[0];
  // The group frames first, as the check box goes into one of them.
  MakeGroupBox(page, 0, "ホットキー", 57, 160);
  MakeGroupBox(page, 1, "再生終了時の通知", 220, 40);
  MakeGroupBox(page, 2, kEditorShownGroupCaption, 263, 40);
  MakeGroupBox(page, 3, "拡張子設定", 307, 40);

  Place(MakeLabel(page, 5, "フォントサイズ"), 12, 6, 90, 22);
  fontSize_ =
      MakeChild(page, WC_COMBOBOXW, "", CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, kOptionsFontSizeId);
  // The height of a drop-down list takes in its dropped part, so 240 is room for the list; the
  // closed box keeps the height its font gives it.
  Place(fontSize_, 104, 6, 80, 240);
  AddTip(fontSize_, "記録を行うテキストボックスのフォントサイズ");

  Place(MakeLabel(page, 11, "ウィンドウを待つ(ミリ秒)"), 200, 6, 140, 22);
  // ES_NUMBER limits typing to digits but not pasting, and the box may be empty, so its content is
  // handed on as text and not as a number.
  windowWait_ = MakeChild(page, L"EDIT", "", ES_NUMBER | ES_AUTOHSCROLL | WS_TABSTOP, kOptionsWindowWaitId,
                          WS_EX_CLIENTEDGE);
  Place(windowWait_, 340, 6, 80, 22);
  AddTip(windowWait_, "W の行がウィンドウが現れるまで待つ最長の時間(ミリ秒)。0 は待ちません");

  Place(MakeLabel(page, 6, "起動マクロ"), 12, 33, 90, 22);
  if (!MakeFileBox(FileBox::kStartMacro, page, "起動時に読み込んでおくマクロファイルを指定してください", 6))
    return false;
  Place(FileBoxControl(FileBox::kStartMacro).Window(), 104, 33, 296, 22);
  if (!MakeButton(OptionsButton::kBrowseStartMacro)) return false;

  for (const HotkeyBoxDesign& design : kHotkeyBoxes) {
    // The box's enum value is also its label's index, so it must stay apart from the indices given
    // out by hand: 4 to 7, 10 and 11.
    const auto labelIndex = static_cast<int>(design.box);
    Place(MakeLabel(page, labelIndex, HotkeyBoxLabel(design.box)), design.labelLeft, design.top,
          design.boxLeft - design.labelLeft - 4, 22);
    if (!MakeHotkeyBox(design.box, page, design.mode, design.tooltip, labelIndex)) return false;
    Place(HotkeyControl(design.box).Window(), design.boxLeft, design.top, design.boxWidth, 22);
  }

  // Automatic radio buttons clear their siblings. A pane of its own for each row keeps this choice
  // independent of the editor layout's.
  const HWND endPane = MakePane(page, kOptionsEndNotifierPaneId);
  Place(endPane, 14, 236, 330, 20);
  for (int i = 0; i < 4; ++i) {
    endNotifier_[i] = MakeOption(endPane, kOptionsEndNotifierIdBase + i, kEndNotifierCaptions[i], {}, i == 0);
    Place(endNotifier_[i], kEndNotifierLefts[i], 0, kEndNotifierWidths[i], 20);
  }

  checkBeforePlay_ =
      MakeChild(page, L"BUTTON", "再生前に検査", BS_AUTOCHECKBOX | WS_TABSTOP, kOptionsCheckBeforePlayId);
  Place(checkBeforePlay_, 360, 236, 116, 20);
  AddTip(checkBeforePlay_, "失敗する行(赤い印の行)があるマクロは再生を始めず、その行を示します");

  // The check box stands in the caption row of its group, over the group's own caption.
  editorShown_ = MakeChild(groups_[2], L"BUTTON", kEditorShownCaption, BS_AUTOCHECKBOX | WS_TABSTOP,
                           kOptionsEditorShownId);
  // Without a theme the box fills its background with the brush OnControlColor returns, which
  // hides the group's caption beneath it.
  SetWindowTheme(editorShown_, L"", L"");
  AddTip(editorShown_, "テキストボックスの表示/非表示");
  const HWND layoutPane = MakePane(page, kOptionsEditorLayoutPaneId);
  Place(layoutPane, 14, 279, 460, 20);
  for (int i = 0; i < 3; ++i) {
    editorLayout_[i] =
        MakeOption(layoutPane, kOptionsEditorLayoutIdBase + i, kEditorLayoutCaptions[i], {}, i == 0);
    Place(editorLayout_[i], kEditorLayoutLefts[i], 0, kEditorLayoutWidths[i], 20);
  }
  SendMessageW(editorLayout_[0], BM_SETCHECK, BST_CHECKED, 0);

  if (!MakeButton(OptionsButton::kAssociate) || !MakeButton(OptionsButton::kRemoveAssociation)) return false;
  for (const int group : {0, 1, 3}) LowerGroupBox(group);
  // The check box it holds comes right before the options it switches.
  LowerGroupBox(2, endPane);
  return true;
}

// Sizes the check box by its measured text, which no fixed place could do. Arrange calls it after
// each change of font_; until both the box and the font exist it does nothing.
void OptionsWindow::PlaceEditorShownBox() {
  if (editorShown_ == nullptr || !font_) return;
  // Wide enough to cover the group's caption and to show its own: both as the font draws them.
  const WindowDc screen(editorShown_);
  // A fresh DC measures in the system font. Declared after the DC, this goes first, while the DC
  // is still there.
  const SelectedObject selected(screen.get(), font_.get());
  SIZE group{};
  SIZE own{};
  const std::wstring groupCaption = Utf8ToWide(kEditorShownGroupCaption);
  const std::wstring caption = Utf8ToWide(kEditorShownCaption);
  GetTextExtentPoint32W(screen.get(), groupCaption.c_str(), static_cast<int>(groupCaption.size()), &group);
  GetTextExtentPoint32W(screen.get(), caption.c_str(), static_cast<int>(caption.size()), &own);
  // The system's metric is for the system's DPI, which the window's may not be.
  const int check =
      MulDiv(GetSystemMetrics(SM_CXMENUCHECK), Dpi(), GetDeviceCaps(screen.get(), LOGPIXELSX)) + Px(6);
  // With a group caption 150 wide, an own caption of 130 and 21 for the check mark, the wider is
  // 151, and the box gets 153 at 96 dpi.
  const int width = std::max(static_cast<int>(group.cx), static_cast<int>(own.cx) + check) + Px(2);
  MoveWindow(editorShown_, Px(10), 0, width, std::max(static_cast<int>(own.cy) + Px(2), Px(16)), TRUE);
}

// Emptying the list drops the selection as well, so SetFontSizeText has to follow.
void OptionsWindow::SetFontSizeChoices(const std::vector<std::string>& sizes) {
  SendMessageW(fontSize_, CB_RESETCONTENT, 0, 0);
  for (const std::string& size : sizes)
    SendMessageW(fontSize_, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Utf8ToWide(size).c_str()));
}

// The length leaves out the terminating null, hence one more: "12" needs a buffer of 3, and the
// count copied, 2, cuts the null off again. With nothing selected the index is -1 and the text
// empty.
std::string OptionsWindow::FontSizeText() {
  const auto index = static_cast<int>(SendMessageW(fontSize_, CB_GETCURSEL, 0, 0));
  if (index < 0) return {};
  std::wstring text(static_cast<std::size_t>(SendMessageW(fontSize_, CB_GETLBTEXTLEN, index, 0)) + 1, L'\0');
  text.resize(static_cast<std::size_t>(
      SendMessageW(fontSize_, CB_GETLBTEXT, index, reinterpret_cast<LPARAM>(text.data()))));
  return WideToUtf8(text);
}

// The search covers the whole list and wants the full text. With 10 and 12 listed, 11 is not
// found, is appended at index 2 and selected. An index that stays -1 clears the selection.
void OptionsWindow::SetFontSizeText(std::string_view text) {
  const std::wstring wide = Utf8ToWide(text);
  auto index = static_cast<int>(SendMessageW(fontSize_, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                             reinterpret_cast<LPARAM>(wide.c_str())));
  // A size not in the list is shown all the same, so that applying keeps it as it is.
  if (index < 0 && !wide.empty())
    index =
        static_cast<int>(SendMessageW(fontSize_, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(wide.c_str())));
  SendMessageW(fontSize_, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

std::optional<std::int32_t> OptionsWindow::SelectedEndNotifier() { return CheckedIndex(endNotifier_); }

void OptionsWindow::SelectEndNotifier(std::int32_t index) { CheckOnly(endNotifier_, index); }

bool OptionsWindow::EditorShownChecked() {
  return SendMessageW(editorShown_, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

// BM_SETCHECK sends no BN_CLICKED, so a write by the dialog's logic does not come back to it as
// OnEditorShownClicked.
void OptionsWindow::SetEditorShownChecked(bool checked) {
  SendMessageW(editorShown_, BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
}

std::optional<std::int32_t> OptionsWindow::SelectedEditorLayout() { return CheckedIndex(editorLayout_); }

void OptionsWindow::SelectEditorLayout(std::int32_t index) { CheckOnly(editorLayout_, index); }

void OptionsWindow::SetEditorLayoutEnabled(bool enabled) {
  for (const HWND option : editorLayout_) EnableWindow(option, enabled ? TRUE : FALSE);
}

bool OptionsWindow::CheckBeforePlayChecked() {
  return SendMessageW(checkBeforePlay_, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void OptionsWindow::SetCheckBeforePlayChecked(bool checked) {
  SendMessageW(checkBeforePlay_, BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
}

// The length reported may be larger than the text; the count really copied sets the final size.
std::string OptionsWindow::WindowWaitText() {
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(windowWait_)) + 1, L'\0');
  text.resize(
      static_cast<std::size_t>(GetWindowTextW(windowWait_, text.data(), static_cast<int>(text.size()))));
  return WideToUtf8(text);
}

void OptionsWindow::SetWindowWaitText(std::string_view text) {
  SetWindowTextW(windowWait_, Utf8ToWide(text).c_str());
}

// The key code comes first here, while SetHotkey takes the modifiers first. Both are std::int32_t,
// so the compiler does not notice a swap.
HotkeyBoxValue OptionsWindow::Hotkey(HotkeyBox box) {
  const HotkeyEntryControl& control = HotkeyControl(box);
  return {control.KeyCode(), control.Modifiers(), control.Text()};
}

// Each setter shows the stored pair again, so the box shows the full new combination only after
// the second. A text from SetHotkeyText is overwritten and has to be set afterwards.
void OptionsWindow::SetHotkey(HotkeyBox box, std::int32_t modifiers, std::int32_t keyCode) {
  HotkeyEntryControl& control = HotkeyControl(box);
  control.SetModifiers(modifiers);
  control.SetKeyCode(keyCode);
}

void OptionsWindow::SetHotkeyText(HotkeyBox box, std::string_view text) { HotkeyControl(box).SetText(text); }

std::string OptionsWindow::FileBoxText(FileBox box) { return FileBoxControl(box).Text(); }

void OptionsWindow::SetFileBoxText(FileBox box, std::string_view text) { FileBoxControl(box).SetText(text); }

// The cast holds because OptionsButton takes the values of its two association buttons from
// AssociationButton.
bool OptionsWindow::AssociationButtonEnabled(AssociationButton button) {
  return IsWindowEnabled(ButtonOf(static_cast<OptionsButton>(button)).Window()) != FALSE;
}

void OptionsWindow::SetAssociationButtonEnabled(AssociationButton button, bool enabled) {
  Button& control = ButtonOf(static_cast<OptionsButton>(button));
  // The focus may not stay on a button that goes grey.
  if (!enabled && GetFocus() == control.Window()) SendMessageW(hwnd_.get(), WM_NEXTDLGCTL, 0, FALSE);
  // Only after the focus has moved on: a disabled window gets no keys, and the keyboard would be
  // stuck on it.
  control.SetEnabled(enabled);
}

}  // namespace tapwright
