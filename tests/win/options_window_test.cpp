// The options dialog's window inside this test process, over a settings file of the test's and the real
// logic: what it shows, how its controls are laid out and coloured, and what the user's keys, clicks and
// drops do.
#include "options/win32/options_window.h"

#include <windows.h>
#include <commctrl.h>
#include <gtest/gtest.h>
#include <shlobj.h>

#include <atomic>
#include <cstring>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "held_keys.h"
#include "options/options_dialog.h"
#include "platform/win32/wide_text.h"
#include "platform/win32/win32_platform.h"
#include "program_windows.h"
#include "settings/settings_file.h"
#include "tapwright_session.h"
#include "temp_folder.h"
#include "wait_until.h"

namespace tapwright {
namespace {

using testing::DropBlock;
using testing::FindById;
using testing::HeldKeys;
using testing::TempFolder;
using testing::WaitUntil;
using testing::WindowText;

// The colours the dialog is expected to hand out: blue text for the caption of the focused
// control, cyan behind the focused box, and black on the page colour or a white box once the focus
// has gone.
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kCyan = RGB(170, 255, 255);
constexpr COLORREF kPage = RGB(240, 255, 255);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);

// Empties this thread's message queue and returns without waiting for more. Input made by Click or
// PressKey has no effect on a window of this thread until this runs. It makes no IsDialogMessageW
// call, so Tab, Enter and Esc get no dialog handling here; the test for those keys goes through
// the window's own Run instead.
void Pump() {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

// Pumps this thread's messages while waiting.
template <typename Condition>
bool PumpUntil(Condition condition, DWORD timeoutMs = 5000) {
  return WaitUntil(
      [&] {
        // Pumping comes before the check, so the condition sees the state after the messages that
        // were waiting.
        Pump();
        return condition();
      },
      timeoutMs);
}

// Takes the place of the program's editor and keeps the last thing the dialog asked of it, so a
// test can tell what Apply passed on. In layout, 3 means hidden, -1 shown with no layout named,
// and another value the layout that was asked for.
class RecordingTarget final : public OptionsTarget {
 public:
  std::int32_t EditorFontSize() override { return 9; }
  void SetEditorFontSize(std::int32_t points) override { fontSize = points; }
  void ShowEditor(std::optional<std::int32_t> shownLayout) override { layout = shownLayout.value_or(-1); }
  void HideEditor() override { layout = 3; }
  void SetRecordingKeys(std::uint16_t, std::uint16_t) override {}

  std::int32_t fontSize = 0;
  // Starts at -2, which neither HideEditor nor the -1 of ShowEditor leaves behind, so an editor
  // that was never touched can be told from one shown without a layout.
  std::int32_t layout = -2;
};

// A control's rectangle in its parent's client coordinates.
RECT RectInParent(HWND control) {
  RECT rect;
  GetWindowRect(control, &rect);
  // With a null source window the points are taken as screen coordinates. A RECT is passed as two
  // POINTs, its top left and bottom right corners, hence the count of 2.
  MapWindowPoints(nullptr, GetParent(control), reinterpret_cast<POINT*>(&rect), 2);
  return rect;
}

std::string Text(HWND window) { return WideToUtf8(WindowText(window)); }

// The colours the dialog hands a control to paint with, as the control asks for them.
struct Colours {
  COLORREF text;
  COLORREF background;
};
// Asks the way a control does just before it paints: the parent gets the WM_CTLCOLOR message with
// a device context and sets the colours on it. The parent is the direct one, so for the edit
// inside a hotkey box it is the box and not the page. The brush the message returns is not looked
// at.
Colours ColoursOf(HWND control, UINT message) {
  const HDC dc = CreateCompatibleDC(nullptr);
  // A new device context already has black text on white, which are two of the colours the tests
  // expect. Starting from a colour that no test expects makes a parent that sets nothing show up
  // as a failure.
  SetTextColor(dc, RGB(1, 2, 3));
  SetBkColor(dc, RGB(1, 2, 3));
  SendMessageW(GetParent(control), message, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(control));
  const Colours colours{GetTextColor(dc), GetBkColor(dc)};
  DeleteDC(dc);
  return colours;
}

// Real pointer input at a screen point: it goes to whatever window lies there, so the dialog has
// to be uncovered. Press and release go in with one SendInput call, which keeps other input from
// coming between them. The call returns before the click is handled, so the caller pumps or waits
// for the effect.
void Click(POINT screen, bool right = false) {
  SetCursorPos(screen.x, screen.y);
  INPUT inputs[2] = {};
  inputs[0].type = inputs[1].type = INPUT_MOUSE;
  inputs[0].mi.dwFlags = right ? MOUSEEVENTF_RIGHTDOWN : MOUSEEVENTF_LEFTDOWN;
  inputs[1].mi.dwFlags = right ? MOUSEEVENTF_RIGHTUP : MOUSEEVENTF_LEFTUP;
  SendInput(2, inputs, sizeof(INPUT));
}

// Real keyboard input, which goes to the window that has the focus in the foreground, whichever
// that is. With shift, VK_TAB becomes four events: Shift down, Tab down, Tab up, Shift up. The
// last one matters, since Shift would otherwise stay down for whatever comes next.
void PressKey(WORD key, bool shift = false) {
  std::vector<INPUT> inputs;
  auto add = [&](WORD vk, bool up) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = vk;
    input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
    inputs.push_back(input);
  };
  if (shift) add(VK_SHIFT, false);
  add(key, false);
  add(key, true);
  if (shift) add(VK_SHIFT, true);
  SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

// Where row index of a list view shows, on the screen.
POINT RowPoint(HWND list, int index) {
  RECT row{};
  // LVM_GETITEMRECT reads from left which part of the row is wanted, then overwrites the whole
  // rectangle with the answer, so this has to be set before the call.
  row.left = LVIR_LABEL;
  SendMessageW(list, LVM_GETITEMRECT, index, reinterpret_cast<LPARAM>(&row));
  // Just inside the label and halfway down the row: a label from top 20 to bottom 38 gives y = 29.
  // The point is still in the list's client coordinates until ClientToScreen turns it into what
  // Click needs.
  POINT point{row.left + 8, (row.top + row.bottom) / 2};
  ClientToScreen(list, &point);
  return point;
}

// Reads one cell. The column is the list's own column number, not the place where the user sees
// it: in the schedule list 0 is the kind, 1 the time and 2 the file, though the file is shown
// second. A row that does not exist gives an empty string, because the buffer starts zeroed.
std::string ListText(HWND list, int row, int column) {
  wchar_t text[512] = {};
  LVITEMW item{};
  item.iSubItem = column;
  item.pszText = text;
  item.cchTextMax = 512;
  SendMessageW(list, LVM_GETITEMTEXTW, row, reinterpret_cast<LPARAM>(&item));
  return WideToUtf8(text);
}

// Runs the real window on the test's own thread, over a settings file in a temporary folder. A
// test calls Open first, since the control lookups below need hwnd_, and then has to pump for
// posted messages and real input to take effect.
class OptionsWindowTest : public ::testing::Test {
 protected:
  void SetUp() override { iniPath_ = folder_.PathOf("setting.ini"); }
  // The window goes before the dialog logic it was built over, and both go while the settings, the
  // target and the folder are still there.
  void TearDown() override {
    window_.reset();
    dialog_.reset();
  }

  // The window over a settings file with these bytes (none for a missing file), made and shown.
  void Open(std::optional<std::string> settingsBytes = std::nullopt) {
    // The bytes go to the file as they are, so text beyond ASCII has to be in code page 932
    // already when it is passed in.
    if (settingsBytes) {
      ASSERT_TRUE(testing::WriteFileBytes(iniPath_, *settingsBytes));
    }
    Platform& platform = system_.platform();
    settings_ = std::make_unique<SettingsFile>(platform.files, platform.codec, iniPath_);
    dialog_ = std::make_unique<OptionsDialog>(platform, *settings_, folder_.path(), target_);
    window_ = std::make_unique<OptionsWindow>(nullptr, *dialog_);
    ASSERT_TRUE(window_->Create());
    hwnd_ = window_->Window();
    // Clicks and key presses in the tests are real input, so the window has to be visible and in
    // front. Pumping then lets it handle what showing it has queued.
    ShowWindow(hwnd_, SW_SHOW);
    SetForegroundWindow(hwnd_);
    Pump();
  }

  HWND Control(int id) const { return FindById(hwnd_, id); }
  // Buttons go by number, not by place: 0 OK, 1 Apply, 2 Cancel; 3, 7 and 13 browse for a file; 4,
  // 5 and 6 add, edit and delete a macro hotkey, and 10, 11 and 12 do so for the schedule; 8 and 9
  // make and remove the file association; 14 clears the time.
  HWND Button(int index) const { return Control(kOptionsButtonIdBase + index); }
  HWND Label(int index) const { return Control(kOptionsLabelIdBase + index); }
  HWND FileBoxWindow(FileBox box) const { return Control(kOptionsFileBoxIdBase + static_cast<int>(box)); }
  // A hotkey box is a container. Its first child is the edit that shows the key's name and takes
  // the focus, so text, focus and colours are checked on that child.
  HWND HotkeyEdit(HotkeyBox box) const {
    return GetWindow(Control(kOptionsHotkeyIdBase + static_cast<int>(box)), GW_CHILD);
  }
  HWND Page(int index) const { return Control(kOptionsPageIdBase + index); }
  // TCM_SETCURSEL moves the selected tab but sends no TCN_SELCHANGE, so the notification is sent
  // by hand; without it the dialog would not learn that it has to swap the pages.
  void ShowPage(int index) {
    const HWND tabs = Control(kOptionsTabsId);
    SendMessageW(tabs, TCM_SETCURSEL, index, 0);
    NMHDR change{tabs, static_cast<UINT_PTR>(kOptionsTabsId), static_cast<UINT>(TCN_SELCHANGE)};
    SendMessageW(hwnd_, WM_NOTIFY, kOptionsTabsId, reinterpret_cast<LPARAM>(&change));
    Pump();
  }
  // Turns a length at 96 dpi into pixels at the window's own dpi, so the layout numbers in the
  // tests hold on any screen: 492 stays 492 at 96 dpi and becomes 738 at 144.
  int Scaled(int pixels) const { return MulDiv(pixels, static_cast<int>(GetDpiForWindow(hwnd_)), 96); }
  std::string Settings() const { return testing::ReadFileBytes(iniPath_); }

  TempFolder folder_;
  std::string iniPath_;
  Win32Platform system_;
  RecordingTarget target_;
  std::unique_ptr<SettingsFile> settings_;
  std::unique_ptr<OptionsDialog> dialog_;
  std::unique_ptr<OptionsWindow> window_;
  HWND hwnd_ = nullptr;
};

TEST_F(OptionsWindowTest, TheWindowIsATopmostDialogWithThreeTabsAndPagesInTheirPlace) {
  Open();
  wchar_t className[16] = {};
  GetClassNameW(hwnd_, className, 16);
  EXPECT_STREQ(className, L"#32770");
  EXPECT_EQ(Text(hwnd_), "Tapwright オプション");
  EXPECT_NE(GetWindowLongPtrW(hwnd_, GWL_EXSTYLE) & WS_EX_TOPMOST, 0);
  RECT client;
  GetClientRect(hwnd_, &client);
  // The size is that of the client area, so the frame and title bar of the running system do not
  // matter.
  EXPECT_EQ(client.right, Scaled(492));
  EXPECT_EQ(client.bottom, Scaled(409));

  const HWND tabs = Control(kOptionsTabsId);
  ASSERT_NE(tabs, nullptr);
  const std::vector<std::string> captions = {"全般", "ホットキー", "自動実行"};
  ASSERT_EQ(SendMessageW(tabs, TCM_GETITEMCOUNT, 0, 0), 3);
  for (int i = 0; i < 3; ++i) {
    wchar_t caption[64] = {};
    TCITEMW item{};
    item.mask = TCIF_TEXT;
    item.pszText = caption;
    item.cchTextMax = 64;
    SendMessageW(tabs, TCM_GETITEMW, i, reinterpret_cast<LPARAM>(&item));
    EXPECT_EQ(WideToUtf8(caption), captions[i]);
    const RECT page = RectInParent(Page(i));
    EXPECT_EQ(page.left, Scaled(2)) << i;
    EXPECT_EQ(page.top, Scaled(21)) << i;
    EXPECT_EQ(page.right - page.left, Scaled(488)) << i;
    EXPECT_EQ(page.bottom - page.top, Scaled(353)) << i;
  }

  // Clicks on the tabs, as the user makes them, show one page at a time.
  for (const int shown : {1, 2, 0}) {
    // The first page is the one open at the start, so going 1, 2, 0 makes every click a real
    // change of page.
    RECT tab;
    SendMessageW(tabs, TCM_GETITEMRECT, shown, reinterpret_cast<LPARAM>(&tab));
    POINT point{(tab.left + tab.right) / 2, (tab.top + tab.bottom) / 2};
    ClientToScreen(tabs, &point);
    Click(point);
    EXPECT_TRUE(PumpUntil([&] { return IsWindowVisible(Page(shown)) != FALSE; })) << shown;
    for (int i = 0; i < 3; ++i) EXPECT_EQ(IsWindowVisible(Page(i)) != FALSE, i == shown) << shown << " " << i;
  }
}

TEST_F(OptionsWindowTest, TheGroupBoxesFrameTheirPagesAndTheCheckBoxSitsInItsCaptionRow) {
  Open();
  struct Group {
    int page;
    const char* caption;
    int top;
    int height;
  };
  // Listed in the order of their control ids, with top and height in 96 dpi pixels inside the
  // page. The third caption starts with spaces because the check box lies over that part of the
  // caption row.
  const Group groups[] = {{0, "ホットキー", 57, 160},
                          {0, "再生終了時の通知", 220, 40},
                          {0, "    テキストボックスの表示", 263, 40},
                          {0, "拡張子設定", 307, 40},
                          {1, "マクロ起動設定", 192, 65}};
  for (int i = 0; i < 5; ++i) {
    const HWND group = Control(kOptionsGroupIdBase + i);
    ASSERT_NE(group, nullptr) << i;
    EXPECT_EQ(GetParent(group), Page(groups[i].page)) << i;
    EXPECT_EQ(Text(group), groups[i].caption);
    EXPECT_EQ(GetWindowLongPtrW(group, GWL_STYLE) & BS_TYPEMASK, BS_GROUPBOX) << i;
    // A transparent window is painted after the siblings beneath it, so the frame does not wipe
    // out the controls it surrounds.
    EXPECT_NE(GetWindowLongPtrW(group, GWL_EXSTYLE) & WS_EX_TRANSPARENT, 0) << i;
    const RECT rect = RectInParent(group);
    EXPECT_EQ(rect.left, Scaled(5)) << i;
    EXPECT_EQ(rect.top, Scaled(groups[i].top)) << i;
    EXPECT_EQ(rect.right - rect.left, Scaled(478)) << i;
    EXPECT_EQ(rect.bottom - rect.top, Scaled(groups[i].height)) << i;
  }
  const HWND check = Control(kOptionsEditorShownId);
  // The check box is a child of the group box and not of the page, so a top of 0 means the group's
  // own caption row.
  EXPECT_EQ(GetParent(check), Control(kOptionsGroupIdBase + 2));
  EXPECT_EQ(RectInParent(check).top, 0);
  EXPECT_EQ(Text(check), "テキストボックスの表示");
}

// Tidy at any dpi: on every page, what the user works with lies inside the page and no two controls cover
// each other (a group box frames others and is left out).
TEST_F(OptionsWindowTest, NoTwoControlsOfAPageOverlapAndAllLieInsideIt) {
  Open();
  for (int page = 0; page < 3; ++page) {
    std::vector<HWND> controls;
    // This walks the direct children of the page, so the check box that sits inside a group box is
    // not among them.
    for (HWND child = GetWindow(Page(page), GW_CHILD); child != nullptr;
         child = GetWindow(child, GW_HWNDNEXT)) {
      wchar_t className[32] = {};
      GetClassNameW(child, className, 32);
      // Push buttons, check boxes, radio buttons and group boxes all share the class Button; the
      // type bits of the style tell a group box from the others.
      const bool group = lstrcmpiW(className, L"Button") == 0 &&
                         (GetWindowLongPtrW(child, GWL_STYLE) & BS_TYPEMASK) == BS_GROUPBOX;
      if (!group) controls.push_back(child);
    }
    RECT area;
    GetClientRect(Page(page), &area);
    for (std::size_t i = 0; i < controls.size(); ++i) {
      RECT a = RectInParent(controls[i]);
      // A drop-down list is made as tall as its list; closed, it shows its one line.
      wchar_t className[32] = {};
      GetClassNameW(controls[i], className, 32);
      if (lstrcmpiW(className, L"ComboBox") == 0) {
        COMBOBOXINFO info{sizeof info};
        ASSERT_TRUE(GetComboBoxInfo(controls[i], &info));
        // The closed height is the bottom of the arrow button plus an edge above and below: a
        // button ending at 19 with edges of 2 gives 23.
        a.bottom = a.top + info.rcButton.bottom + 2 * GetSystemMetrics(SM_CYEDGE);
      }
      RECT inside;
      IntersectRect(&inside, &a, &area);
      // A control lies inside the page exactly when cutting it to the page's area leaves it
      // unchanged.
      EXPECT_TRUE(EqualRect(&inside, &a)) << "page " << page << " control " << GetDlgCtrlID(controls[i]);
      for (std::size_t j = i + 1; j < controls.size(); ++j) {
        const RECT b = RectInParent(controls[j]);
        RECT common;
        // IntersectRect reports nothing for an empty result, so controls that merely touch pass:
        // one ending at x = 100 and another starting at 100 do not overlap.
        EXPECT_FALSE(IntersectRect(&common, &a, &b))
            << "page " << page << ": " << GetDlgCtrlID(controls[i]) << " and " << GetDlgCtrlID(controls[j]);
      }
    }
  }
}

// The tooltips window's text for each control it knows.
std::map<HWND, std::string> ToolTexts(HWND dialog) {
  std::map<HWND, std::string> texts;
  HWND tips = nullptr;
  // Tooltip windows are top-level and other windows may have their own, so the search goes on from
  // the last one found until it meets one owned by this dialog. Without a match the map comes back
  // empty.
  while ((tips = FindWindowExW(nullptr, tips, TOOLTIPS_CLASSW, nullptr)) != nullptr) {
    if (GetWindow(tips, GW_OWNER) == dialog) break;
  }
  if (tips == nullptr) return texts;
  const int count = static_cast<int>(SendMessageW(tips, TTM_GETTOOLCOUNT, 0, 0));
  for (int i = 0; i < count; ++i) {
    wchar_t text[512] = {};
    TOOLINFOW tool{sizeof tool};
    tool.lpszText = text;
    if (SendMessageW(tips, TTM_ENUMTOOLSW, i, reinterpret_cast<LPARAM>(&tool)) == 0) continue;
    // The dialog's tools are identified by window handle, so the id can serve as the key that the
    // captions test looks up.
    texts[reinterpret_cast<HWND>(tool.uId)] = WideToUtf8(text);
  }
  return texts;
}

TEST_F(OptionsWindowTest, EveryControlHasItsCaptionLabelAndTooltip) {
  Open();
  const std::map<HWND, std::string> tips = ToolTexts(hwnd_);
  struct Expected {
    HWND control;
    // The control's own caption, or its label's.
    HWND captioned;
    const char* caption;
    // None when "".
    const char* tooltip;
  };
  auto hotkey = [&](HotkeyBox box) { return HotkeyEdit(box); };
  auto button = [&](int index) { return Button(index); };
  auto option = [&](int base, int index) { return Control(base + index); };
  // For a hotkey box the control is the inner edit, since that is the window its tooltip is
  // registered for. Buttons, check boxes and radio buttons carry their own caption, so they stand
  // in both of the first two columns.
  const Expected expected[] = {
      {Control(kOptionsFontSizeId), Label(5), "フォントサイズ", "記録を行うテキストボックスのフォントサイズ"},
      {Control(kOptionsWindowWaitId), Label(11), "ウィンドウを待つ(ミリ秒)",
       "W の行がウィンドウが現れるまで待つ最長の時間(ミリ秒)。0 は待ちません"},
      {FileBoxWindow(FileBox::kStartMacro), Label(6), "起動マクロ",
       "起動時に読み込んでおくマクロファイルを指定してください"},
      {button(3), button(3), "参照", "ファイル参照ダイアログを表示"},
      {hotkey(HotkeyBox::kShowHide), Label(0), "表示/非表示", "Tapwrightの表示/非表示を行うホットキー"},
      {hotkey(HotkeyBox::kRecord), Label(1), "記録", "記録の開始/終了を行うホットキー"},
      {hotkey(HotkeyBox::kPlayAbort), Label(2), "再生/中断", "再生/中断を行うホットキー"},
      {hotkey(HotkeyBox::kPauseResume), Label(3), "一時停止/再開", "一時停止/再開を行うホットキー"},
      {hotkey(HotkeyBox::kMoveKey), Label(8), "マウス移動記録",
       "記録中でこのキーを押している間だけマウス移動の記録を行います"},
      {hotkey(HotkeyBox::kClickKey), Label(9), "クリック記録",
       "記録中でこのキーを押している間だけマウスクリックの記録を行います"},
      {option(kOptionsEndNotifierIdBase, 0), option(kOptionsEndNotifierIdBase, 0), "なし", ""},
      {option(kOptionsEndNotifierIdBase, 1), option(kOptionsEndNotifierIdBase, 1), "音", ""},
      {option(kOptionsEndNotifierIdBase, 2), option(kOptionsEndNotifierIdBase, 2), "ダイアログ", ""},
      {option(kOptionsEndNotifierIdBase, 3), option(kOptionsEndNotifierIdBase, 3), "タイトル点滅", ""},
      {Control(kOptionsEditorShownId), Control(kOptionsEditorShownId), "テキストボックスの表示",
       "テキストボックスの表示/非表示"},
      {option(kOptionsEditorLayoutIdBase, 0), option(kOptionsEditorLayoutIdBase, 0), "行数+ルーラー", ""},
      {option(kOptionsEditorLayoutIdBase, 1), option(kOptionsEditorLayoutIdBase, 1), "行数", ""},
      {option(kOptionsEditorLayoutIdBase, 2), option(kOptionsEditorLayoutIdBase, 2), "なし", ""},
      {button(8), button(8), "マクロファイルを.tpwで保存＆関連付け",
       "マクロファイルの拡張子を.tpwで保存。.tpwファイルをTapwrightに関連付けします"},
      {button(9), button(9), "関連付け解除", ".tpwファイルの関連付けを解除し、保存も.txtで保存します。"},
      {FileBoxWindow(FileBox::kMacroHotkeyFile), Label(7), "マクロ", "マクロファイルを指定してください"},
      {button(7), button(7), "参照", "ファイル参照ダイアログを表示"},
      {hotkey(HotkeyBox::kMacro), Label(4), "ホットキー", "ホットキーに使用したいキーを押してください"},
      {button(4), button(4), "追加", "設定を新規登録"},
      {button(5), button(5), "編集", "選択している設定を入力した内容に変更"},
      {button(6), button(6), "削除", "選択している設定を削除"},
      {option(kOptionsScheduleKindIdBase, 3), option(kOptionsScheduleKindIdBase, 3), "毎日",
       "毎日指定した時間にマクロを実行します(毎日何時何分とか)"},
      {option(kOptionsScheduleKindIdBase, 2), option(kOptionsScheduleKindIdBase, 2), "インターバル",
       "指定時間毎にマクロを実行します(何分毎とか)"},
      {option(kOptionsScheduleKindIdBase, 1), option(kOptionsScheduleKindIdBase, 1), "起動後",
       "Tapwright起動から指定時間後にマクロを実行します(起動何分後とか)"},
      {option(kOptionsScheduleKindIdBase, 0), option(kOptionsScheduleKindIdBase, 0), "停止",
       "自動実行を停止します"},
      {Control(kOptionsPickerBoxId), Control(kOptionsTimeLabelId), "時間指定", ""},
      {button(14), button(14), "クリア", ""},
      {FileBoxWindow(FileBox::kScheduleFile), Label(10), "マクロ", "マクロファイルを指定してください"},
      {button(13), button(13), "参照", "ファイル参照ダイアログを表示"},
      {button(10), button(10), "追加", "設定を新規登録"},
      {button(11), button(11), "編集", "選択している設定を入力した内容に変更"},
      {button(12), button(12), "削除", "選択している設定を削除"},
      {button(0), button(0), "OK", ""},
      {button(2), button(2), "キャンセル", ""},
      {button(1), button(1), "適用", ""},
  };
  for (const Expected& e : expected) {
    ASSERT_NE(e.control, nullptr) << e.caption;
    EXPECT_EQ(Text(e.captioned), e.caption);
    const auto tip = tips.find(e.control);
    // An empty tooltip in the table means the control must not be registered with the tooltip
    // window at all, not that its text is empty.
    if (*e.tooltip == '\0') {
      EXPECT_EQ(tip, tips.end()) << e.caption;
    } else {
      ASSERT_NE(tip, tips.end()) << e.caption;
      EXPECT_EQ(tip->second, e.tooltip);
    }
  }
  // The OK, Cancel and Apply buttons stand left to right at the bottom, below the pages.
  EXPECT_LT(RectInParent(button(0)).right, RectInParent(button(2)).left);
  EXPECT_LT(RectInParent(button(2)).right, RectInParent(button(1)).left);
  EXPECT_GT(RectInParent(button(0)).top, RectInParent(Page(0)).bottom);
}

TEST_F(OptionsWindowTest, ASettingsFileWithoutTheSectionOpensWithTheDefaults) {
  // The key is a real one but stands under another section, so it must have no effect: the record
  // box below still shows F11.
  Open("[Other]\r\nHotkeyRec=5\r\n");
  EXPECT_EQ(Text(Control(kOptionsFontSizeId)), "9");
  EXPECT_EQ(SendMessageW(Control(kOptionsFontSizeId), CB_GETCOUNT, 0, 0), 11);
  EXPECT_EQ(Text(Control(kOptionsWindowWaitId)), "0");
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(SendMessageW(Control(kOptionsEndNotifierIdBase + i), BM_GETCHECK, 0, 0),
              i == 0 ? BST_CHECKED : BST_UNCHECKED);
  EXPECT_EQ(SendMessageW(Control(kOptionsEditorShownId), BM_GETCHECK, 0, 0), BST_CHECKED);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(SendMessageW(Control(kOptionsEditorLayoutIdBase + i), BM_GETCHECK, 0, 0),
              i == 0 ? BST_CHECKED : BST_UNCHECKED);
    EXPECT_TRUE(IsWindowEnabled(Control(kOptionsEditorLayoutIdBase + i)));
  }
  EXPECT_EQ(Text(HotkeyEdit(HotkeyBox::kShowHide)), "Alt + F11");
  EXPECT_EQ(Text(HotkeyEdit(HotkeyBox::kRecord)), "F11");
  EXPECT_EQ(Text(HotkeyEdit(HotkeyBox::kPlayAbort)), "Pause");
  for (const HotkeyBox box :
       {HotkeyBox::kPauseResume, HotkeyBox::kMoveKey, HotkeyBox::kClickKey, HotkeyBox::kMacro})
    EXPECT_EQ(Text(HotkeyEdit(box)), "") << static_cast<int>(box);
  EXPECT_EQ(Text(FileBoxWindow(FileBox::kStartMacro)), "");
  EXPECT_TRUE(IsWindowEnabled(Button(8)));
  EXPECT_FALSE(IsWindowEnabled(Button(9)));
  EXPECT_EQ(SendMessageW(Control(kOptionsMacroHotkeyListId), LVM_GETITEMCOUNT, 0, 0), 0);
  EXPECT_EQ(SendMessageW(Control(kOptionsScheduleListId), LVM_GETITEMCOUNT, 0, 0), 0);
  EXPECT_EQ(SendMessageW(Control(kOptionsScheduleKindIdBase), BM_GETCHECK, 0, 0), BST_CHECKED);
  EXPECT_EQ(window_->PickerText(), "0:00:00");
}

// Every value the file holds reaches its control, and the controls give back the same: applying changes
// nothing in the file.
TEST_F(OptionsWindowTest, StoredSettingsShowInTheControlsAndApplyingWritesThemBackUnchanged) {
  // The whole file is compared byte for byte after Apply, so order and spelling here are those the
  // program writes. Modifiers add up from 1 Alt, 2 Ctrl, 4 Shift and 8 Win: HotkeyRecMod=3 with
  // key 116 shows as Alt + Ctrl + F5, and HotkeyStopMod=12 with 65 as Win + Shift + A. The
  // recording keys tell left from right: 160 is the left Shift and 163 the right Ctrl.
  const std::string stored =
      "[Macro]\r\nDefMacro=C:\\m\\start.txt\r\nFontSize=9\r\nHotkeyV=46\r\nHotkeyVMod=2\r\nHotkeyRec=116\r\n"
      "HotkeyRecMod=3\r\nHotkeyPlay=19\r\nHotkeyPlayMod=0\r\nHotkeyStop=65\r\nHotkeyStopMod=12\r\n"
      "RecKeyMouse=160\r\nRecKeyClick=163\r\nEndNotifer=2\r\nWinWait=1500\r\nCheckBeforePlay=1\r\nTextMode="
      "1\r\n"
      "Hotkey=116|0|F5|C:\\m\\a.txt||116|2|Ctrl + F5|C:\\m\\b.txt\r\n"
      "Auto=毎日,9:05:00,C:\\m\\daily.txt|インターバル,0:30:00,C:\\m\\often.txt\r\nLinkage=8\r\n";
  const std::optional<std::string> storedBytes = system_.platform().codec.EncodeCp932(stored);
  ASSERT_TRUE(storedBytes);
  Open(*storedBytes);

  EXPECT_EQ(Text(FileBoxWindow(FileBox::kStartMacro)), "C:\\m\\start.txt");
  EXPECT_EQ(Text(Control(kOptionsWindowWaitId)), "1500");
  EXPECT_EQ(SendMessageW(Control(kOptionsCheckBeforePlayId), BM_GETCHECK, 0, 0), BST_CHECKED);
  EXPECT_EQ(Text(HotkeyEdit(HotkeyBox::kShowHide)), "Ctrl + Delete");
  EXPECT_EQ(Text(HotkeyEdit(HotkeyBox::kRecord)), "Alt + Ctrl + F5");
  EXPECT_EQ(Text(HotkeyEdit(HotkeyBox::kPauseResume)), "Win + Shift + A");
  EXPECT_EQ(Text(HotkeyEdit(HotkeyBox::kMoveKey)), "LShift");
  EXPECT_EQ(Text(HotkeyEdit(HotkeyBox::kClickKey)), "RCtrl");
  EXPECT_EQ(SendMessageW(Control(kOptionsEndNotifierIdBase + 2), BM_GETCHECK, 0, 0), BST_CHECKED);
  EXPECT_EQ(SendMessageW(Control(kOptionsEditorLayoutIdBase + 1), BM_GETCHECK, 0, 0), BST_CHECKED);
  EXPECT_FALSE(IsWindowEnabled(Button(8)));
  EXPECT_TRUE(IsWindowEnabled(Button(9)));

  const HWND macros = Control(kOptionsMacroHotkeyListId);
  ASSERT_EQ(SendMessageW(macros, LVM_GETITEMCOUNT, 0, 0), 2);
  EXPECT_EQ(ListText(macros, 1, 0), "Ctrl + F5");
  EXPECT_EQ(ListText(macros, 1, 1), "C:\\m\\b.txt");
  const HWND schedule = Control(kOptionsScheduleListId);
  ASSERT_EQ(SendMessageW(schedule, LVM_GETITEMCOUNT, 0, 0), 2);
  EXPECT_EQ(ListText(schedule, 0, 0), "毎日");
  EXPECT_EQ(ListText(schedule, 0, 1), "9:05:00");
  EXPECT_EQ(ListText(schedule, 0, 2), "C:\\m\\daily.txt");
  // The file is the second column the user sees.
  int order[3] = {};
  SendMessageW(schedule, LVM_GETCOLUMNORDERARRAY, 3, reinterpret_cast<LPARAM>(order));
  EXPECT_EQ(order[1], 2);

  // Button 1 is Apply. The click is sent, so its handler has run by the time the call returns;
  // pumping takes care of anything it posted.
  SendMessageW(Button(1), BM_CLICK, 0, 0);
  Pump();
  EXPECT_EQ(Settings(), *storedBytes);
  // TextMode=1 in the file has to reach the editor as layout 1, not just go back into the file.
  EXPECT_EQ(target_.layout, 1);
  EXPECT_FALSE(window_->Closed());
}

TEST_F(OptionsWindowTest, TheFocusedControlShowsItsLabelInBlueAndItsBoxInCyan) {
  Open();
  struct Case {
    int page;
    HWND focused;
    // Shown blue while focused.
    HWND caption;
    // Shown light cyan while focused (none for a control whose box keeps its colour), asked for with this
    // message.
    HWND box;
    UINT boxMessage;
  };
  // The hotkey edits are asked with WM_CTLCOLORSTATIC because that is the message a read-only edit
  // sends; the file boxes can be typed in and send WM_CTLCOLOREDIT.
  const Case cases[] = {
      {0, FileBoxWindow(FileBox::kStartMacro), Label(6), FileBoxWindow(FileBox::kStartMacro),
       WM_CTLCOLOREDIT},
      {1, FileBoxWindow(FileBox::kMacroHotkeyFile), Label(7), FileBoxWindow(FileBox::kMacroHotkeyFile),
       WM_CTLCOLOREDIT},
      {2, FileBoxWindow(FileBox::kScheduleFile), Label(10), FileBoxWindow(FileBox::kScheduleFile),
       WM_CTLCOLOREDIT},
      {0, HotkeyEdit(HotkeyBox::kRecord), Label(1), HotkeyEdit(HotkeyBox::kRecord), WM_CTLCOLORSTATIC},
      {0, HotkeyEdit(HotkeyBox::kClickKey), Label(9), HotkeyEdit(HotkeyBox::kClickKey), WM_CTLCOLORSTATIC},
      {1, HotkeyEdit(HotkeyBox::kMacro), Label(4), HotkeyEdit(HotkeyBox::kMacro), WM_CTLCOLORSTATIC},
      {0, Control(kOptionsFontSizeId), Label(5), nullptr, 0},
      {0, Control(kOptionsEndNotifierIdBase + 3), Control(kOptionsEndNotifierIdBase + 3), nullptr, 0},
      {0, Control(kOptionsEditorLayoutIdBase + 1), Control(kOptionsEditorLayoutIdBase + 1), nullptr, 0},
      {2, Control(kOptionsScheduleKindIdBase + 2), Control(kOptionsScheduleKindIdBase + 2), nullptr, 0},
  };
  for (const Case& c : cases) {
    ShowPage(c.page);
    SetFocus(c.focused);
    Pump();
    // The colours follow the focus, so without this check a focus that did not move would look
    // like a wrong colour.
    ASSERT_EQ(GetFocus(), c.focused) << Text(c.caption);
    EXPECT_EQ(ColoursOf(c.caption, WM_CTLCOLORSTATIC).text, kBlue) << Text(c.caption);
    if (c.box != nullptr) {
      EXPECT_EQ(ColoursOf(c.box, c.boxMessage).background, kCyan) << Text(c.caption);
    }
    // Apply lies outside the pages, so moving there takes the focus away from the control under
    // test whichever page is showing.
    SetFocus(Button(1));
    Pump();
    const Colours after = ColoursOf(c.caption, WM_CTLCOLORSTATIC);
    EXPECT_EQ(after.text, kBlack) << Text(c.caption);
    EXPECT_EQ(after.background, kPage) << Text(c.caption);
    if (c.box != nullptr) {
      EXPECT_EQ(ColoursOf(c.box, c.boxMessage).background, kWhite) << Text(c.caption);
    }
  }
}

TEST_F(OptionsWindowTest, CtrlAAloneSelectsAllOfAFileBox) {
  Open();
  for (const FileBox box : {FileBox::kStartMacro, FileBox::kMacroHotkeyFile, FileBox::kScheduleFile}) {
    const HWND edit = FileBoxWindow(box);
    SetWindowTextW(edit, L"C:\\マクロ\\a.txt");
    struct Chord {
      std::initializer_list<int> held;
      bool selectsAll;
    };
    for (const Chord& chord : {Chord{{VK_CONTROL}, true}, Chord{{VK_MENU}, false}, Chord{{}, false}}) {
      // Puts the caret after the second character with nothing selected. A key that does nothing
      // leaves 2-2, while select all gives 0-12, the length of the path in UTF-16 units.
      SendMessageW(edit, EM_SETSEL, 2, 2);
      {
        // The keys count as held for as long as this object lives, so the key message is sent
        // inside its scope.
        const HeldKeys held(chord.held);
        SendMessageW(edit, WM_KEYDOWN, 'A', 0);
      }
      DWORD start = 0;
      DWORD end = 0;
      SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
      EXPECT_EQ(start == 0 && end == 12, chord.selectsAll)
          << static_cast<int>(box) << " " << start << "-" << end;
    }
  }
}

TEST_F(OptionsWindowTest, TheFirstOfTheFilesDroppedOnAFileBoxBecomesItsText) {
  Open();
  const std::wstring first = Utf8ToWide(folder_.PathOf("落とす.txt"));
  const std::wstring second = Utf8ToWide(folder_.PathOf("second.txt"));
  for (const FileBox box : {FileBox::kStartMacro, FileBox::kMacroHotkeyFile, FileBox::kScheduleFile}) {
    const HWND edit = FileBoxWindow(box);
    EXPECT_NE(GetWindowLongPtrW(edit, GWL_EXSTYLE) & WS_EX_ACCEPTFILES, 0);
    SetWindowTextW(edit, L"before");
    // Each box gets a block of its own, since by the rules of WM_DROPFILES the window that
    // receives one also releases it. The earlier text must be replaced, and the second file
    // ignored.
    PostMessageW(edit, WM_DROPFILES, reinterpret_cast<WPARAM>(DropBlock({first, second})), 0);
    EXPECT_TRUE(PumpUntil([&] { return WindowText(edit) == first; })) << WideToUtf8(WindowText(edit));
  }
}

TEST_F(OptionsWindowTest, ClickingOrWalkingToAHotkeyRowTakesItIntoTheBoxes) {
  Open();
  ShowPage(1);
  const HWND list = Control(kOptionsMacroHotkeyListId);
  const HWND file = FileBoxWindow(FileBox::kMacroHotkeyFile);
  struct Row {
    std::int32_t modifiers;
    std::int32_t key;
    const wchar_t* file;
  };
  for (const Row& row :
       {Row{0, VK_F5, L"C:\\m\\a.txt"}, Row{2, VK_DELETE, L"C:\\m\\b.txt"}, Row{3, VK_F6, L"C:\\m\\c.txt"}}) {
    // SetHotkey takes the modifiers before the key, while the row's tag and HotkeyBoxValue put the
    // key first: {2, VK_DELETE} comes back as 46|2|Ctrl + Delete.
    window_->SetHotkey(HotkeyBox::kMacro, row.modifiers, row.key);
    SetWindowTextW(file, row.file);
    SendMessageW(Button(4), BM_CLICK, 0, 0);
    Pump();
  }
  ASSERT_EQ(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0), 3);
  EXPECT_EQ(ListText(list, 1, 0), "Ctrl + Delete");
  EXPECT_EQ(window_->MacroHotkeyRows()[1].tag, "46|2|Ctrl + Delete|C:\\m\\b.txt");

  Click(RowPoint(list, 1));
  EXPECT_TRUE(PumpUntil([&] { return WindowText(file) == L"C:\\m\\b.txt"; })) << Text(file);
  EXPECT_EQ(Text(HotkeyEdit(HotkeyBox::kMacro)), "Ctrl + Delete");
  EXPECT_EQ(window_->Hotkey(HotkeyBox::kMacro), (HotkeyBoxValue{46, 2, "Ctrl + Delete"}));

  // The row already selected, clicked again, takes its values back after an edit of the boxes.
  SetWindowTextW(file, L"changed");
  // Two clicks on the same spot within the double-click time would count as a double click;
  // waiting it out makes the next one a single click again.
  Sleep(GetDoubleClickTime() + 100);
  Click(RowPoint(list, 1));
  EXPECT_TRUE(PumpUntil([&] { return WindowText(file) == L"C:\\m\\b.txt"; })) << Text(file);

  // The click left the focus in the list, so Down moves from row 1 to row 2. The boxes must follow
  // the selection however it moves.
  PressKey(VK_DOWN);
  EXPECT_TRUE(PumpUntil([&] { return WindowText(file) == L"C:\\m\\c.txt"; })) << Text(file);
  EXPECT_EQ(Text(HotkeyEdit(HotkeyBox::kMacro)), "Alt + Ctrl + F6");
}

// A menu the system shows (class #32768) on this thread's desktop.
HWND ShownMenu() {
  // The system can keep menu windows around that are not showing, so hidden ones are passed over.
  HWND menu = nullptr;
  while ((menu = FindWindowExW(nullptr, menu, L"#32768", nullptr)) != nullptr) {
    if (IsWindowVisible(menu)) return menu;
  }
  return nullptr;
}

TEST_F(OptionsWindowTest, ARightClickOnAScheduleRowSelectsItAndItsMenuStopsIt) {
  // Open writes these bytes unchanged, so the kind of each entry is spelled in code page 932 here.
  Open("[Macro]\r\nAuto=\x96\x88\x93\xfa,9:05:00,C:\\m\\a.txt|\x96\x88\x93\xfa,10:00:00,C:\\m\\b.txt\r\n");
  ShowPage(2);
  const HWND list = Control(kOptionsScheduleListId);
  ASSERT_EQ(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0), 2);

  // The menu holds this thread in its own loop: another one looks at it and chooses its item.
  std::atomic<bool> sawMenu = false;
  std::wstring item;
  // If no menu appears in time, this thread ends without a click and sawMenu stays false, which
  // fails the test below. The caption needs no lock, because it is read after the join.
  std::thread chooser([&] {
    if (!WaitUntil([] { return ShownMenu() != nullptr; }, 5000)) return;
    const auto menu = reinterpret_cast<HMENU>(SendMessageW(ShownMenu(), MN_GETHMENU, 0, 0));
    wchar_t caption[64] = {};
    GetMenuStringW(menu, 0, caption, 64, MF_BYPOSITION);
    item = caption;
    sawMenu = GetMenuItemCount(menu) == 1;
    RECT itemRect{};
    // With a null window the rectangle of a popup menu's item comes in screen coordinates, which
    // is what Click takes.
    GetMenuItemRect(nullptr, menu, 0, &itemRect);
    Sleep(300);
    Click({(itemRect.left + itemRect.right) / 2, (itemRect.top + itemRect.bottom) / 2});
  });
  Click(RowPoint(list, 1), true);
  PumpUntil([&] { return ListText(list, 1, 0) == "停止"; });
  chooser.join();
  EXPECT_TRUE(sawMenu);
  EXPECT_EQ(WideToUtf8(item), "停止");
  // Stopping changes the kind alone: the row stays selected and keeps its time, and the other row
  // stays as it was.
  EXPECT_EQ(window_->SelectedScheduleRow(), 1);
  EXPECT_EQ(ListText(list, 1, 0), "停止");
  EXPECT_EQ(ListText(list, 1, 1), "10:00:00");
  EXPECT_EQ(ListText(list, 0, 0), "毎日");
  // The right click took the row into the inputs, as a click does.
  EXPECT_EQ(Text(FileBoxWindow(FileBox::kScheduleFile)), "C:\\m\\b.txt");
  EXPECT_EQ(window_->PickerText(), "10:00:00");
}

// The keys of a dialog, from the user: Tab and Shift+Tab walk the controls, Enter presses only the button
// with the focus, and Esc closes the window as Cancel does.
TEST_F(OptionsWindowTest, EnterPressesOnlyTheFocusedButtonAndEscCancels) {
  Open("[Macro]\r\n");
  SetWindowTextW(FileBoxWindow(FileBox::kStartMacro), L"C:\\m\\typed.txt");
  const std::string before = Settings();
  std::atomic<bool> stillOpenAfterEnter = false;
  std::atomic<bool> appliedByEnter = false;
  // Run holds the test's thread until the window closes, so the user's part comes from a second
  // thread. Each way through it ends in Esc or a posted WM_CLOSE, so that Run does not wait for
  // ever.
  std::thread user([&] {
    if (!WaitUntil([&] { return IsWindowVisible(hwnd_) != FALSE && GetForegroundWindow() == hwnd_; }, 5000)) {
      PostMessageW(hwnd_, WM_CLOSE, 0, 0);
      return;
    }
    // The focus starts on the tabs: Tab reaches the font size list, where Enter does nothing.
    PressKey(VK_TAB);
    Sleep(300);
    PressKey(VK_RETURN);
    Sleep(500);
    // The path typed into the start macro box is not in the file yet, so an unchanged file shows
    // that Enter did not press OK or Apply.
    stillOpenAfterEnter = IsWindow(hwnd_) && IsWindowVisible(hwnd_) && Settings() == before;
    // Back to the tabs and once more back: the last button, 適用.
    PressKey(VK_TAB, true);
    Sleep(200);
    // The first Shift+Tab returned to the tabs, the first control; this one wraps round to the
    // last.
    PressKey(VK_TAB, true);
    Sleep(300);
    PressKey(VK_RETURN);
    appliedByEnter =
        WaitUntil([&] { return Settings().find("DefMacro=C:\\m\\typed.txt") != std::string::npos; }, 3000);
    // Changed after Apply has written the file, so that Esc has something to throw away. The call
    // is carried out by the window's own thread, inside Run.
    SetWindowTextW(FileBoxWindow(FileBox::kStartMacro), L"C:\\m\\cancelled.txt");
    PressKey(VK_ESCAPE);
    if (!WaitUntil([&] { return !IsWindowVisible(hwnd_); }, 3000)) PostMessageW(hwnd_, WM_CLOSE, 0, 0);
  });
  SetForegroundWindow(hwnd_);
  window_->Run();
  // The thread uses the locals of this test and sets the results checked below, so it has to be
  // finished first.
  user.join();
  EXPECT_TRUE(stillOpenAfterEnter);
  EXPECT_TRUE(appliedByEnter);
  EXPECT_TRUE(window_->Closed());
  EXPECT_EQ(Settings().find("cancelled"), std::string::npos);
}

}  // namespace
}  // namespace tapwright
