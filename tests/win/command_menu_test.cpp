// The command menu of a real main window in this process: the menu bar as the user sees it, its items
// inserting into the real editor, the input box answered from another thread, and the pop-up over the editor.
#include <windows.h>
#include <gtest/gtest.h>
#include <ole2.h>

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "editing/command_menu_items.h"
#include "editing/win32/input_box.h"
#include "held_keys.h"
#include "in_process_main_window.h"
#include "platform/win32/wide_text.h"
#include "platform/win32/win32_platform.h"
#include "shell/win32/main_window.h"
#include "tapwright_session.h"
#include "temp_folder.h"
#include "wait_until.h"

namespace tapwright {
namespace {

using testing::HeldKeys;
using testing::InProcessMainWindow;
using testing::MenuCaption;
using testing::Pump;
using testing::WaitUntil;
using testing::WindowText;

// The menu as lines: captions, "-" for separators, submenus' lines indented under theirs.
void Describe(HMENU menu, const std::wstring& indent, std::vector<std::wstring>& out) {
  for (int i = 0; i < GetMenuItemCount(menu); ++i) {
    MENUITEMINFOW info = {sizeof info};
    info.fMask = MIIM_FTYPE | MIIM_SUBMENU;
    GetMenuItemInfoW(menu, static_cast<UINT>(i), TRUE, &info);
    if ((info.fType & MFT_SEPARATOR) != 0) {
      out.push_back(indent + L"-");
    } else {
      out.push_back(indent + MenuCaption(menu, i));
      if (info.hSubMenu != nullptr) Describe(info.hSubMenu, indent + L"  ", out);
    }
  }
}

void Describe(std::span<const CommandMenuEntry> entries, const std::wstring& indent,
              std::vector<std::wstring>& out) {
  for (const CommandMenuEntry& entry : entries) {
    out.push_back(indent + (entry.IsSeparator() ? L"-" : Utf8ToWide(entry.caption)));
    if (entry.IsSubmenu()) Describe(entry.Submenu(), indent + L"  ", out);
  }
}

// The menu command id of the item with that caption, anywhere in menu; 0 when there is none.
UINT IdOfItem(HMENU menu, std::wstring_view caption) {
  for (int i = 0; i < GetMenuItemCount(menu); ++i) {
    if (const HMENU submenu = GetSubMenu(menu, i)) {
      if (const UINT id = IdOfItem(submenu, caption)) return id;
    } else if (MenuCaption(menu, i) == caption) {
      return GetMenuItemID(menu, i);
    }
  }
  return 0;
}

class CommandMenuTest : public InProcessMainWindow {
 protected:
  void SetUp() override {
    InProcessMainWindow::SetUp();
    ShowWindow(window_->hwnd(), SW_SHOW);
    Pump();
  }

  HMENU CommandMenuOfBar() const {
    const HMENU bar = GetMenu(window_->hwnd());
    for (int i = 0; i < GetMenuItemCount(bar); ++i) {
      if (MenuCaption(bar, i) == L"命令(&C)") return GetSubMenu(bar, i);
    }
    return nullptr;
  }
  void Choose(std::wstring_view caption) {
    const UINT id = IdOfItem(CommandMenuOfBar(), caption);
    ASSERT_NE(id, 0u) << WideToUtf8(caption);
    SendMessageW(window_->hwnd(), WM_COMMAND, MAKEWPARAM(id, 0), 0);
    Pump();
  }
  void SetEditor(const wchar_t* text, int selectionStart, int selectionEnd) {
    SetWindowTextW(editor_, text);
    SendMessageW(editor_, EM_SETSEL, selectionStart, selectionEnd);
  }
};

TEST_F(CommandMenuTest, TheBarHoldsTheCommandMenuAfterTheOptionMenuWithEveryItem) {
  const HMENU bar = GetMenu(window_->hwnd());
  std::vector<std::wstring> titles;
  for (int i = 0; i < GetMenuItemCount(bar); ++i) titles.push_back(MenuCaption(bar, i));
  ASSERT_GE(titles.size(), 3u);
  EXPECT_EQ(titles[0], L"ファイル(&F)");
  EXPECT_EQ(titles[1], L"オプション(&O)");
  EXPECT_EQ(titles[2], L"命令(&C)");

  std::vector<std::wstring> shown;
  Describe(CommandMenuOfBar(), L"", shown);
  std::vector<std::wstring> expected;
  Describe(CommandMenuEntries(), L"", expected);
  EXPECT_EQ(shown, expected);
  // A few lines as the user reads them, runs of spaces included.
  ASSERT_GT(shown.size(), 60u);
  EXPECT_EQ(shown[0], L"キー操作(&K)");
  EXPECT_EQ(shown[1], L"  Shift Down    ShiftキーDown");
  EXPECT_EQ(shown[7], L"  -");
  EXPECT_EQ(shown.back(), L"待ち時間の削除(&D)");
}

TEST_F(CommandMenuTest, KeyAndMouseItemsInsertLinesOfTheirOwnIntoTheEditor) {
  // The caret at the end of a line: the key goes on a line after it, not onto it.
  SetEditor(L"KEY abc\r\nKEY d", 7, 7);
  Choose(L"&Enter");
  EXPECT_EQ(WindowText(editor_), L"KEY abc\r\nEnter\r\nKEY d");
  Choose(L"Mouse&Pos         マウス位置変更");
  EXPECT_EQ(WindowText(editor_), L"KEY abc\r\nEnter\r\nMousePos\r\nKEY d");
  DWORD caret = 0;
  SendMessageW(editor_, EM_GETSEL, reinterpret_cast<WPARAM>(&caret), 0);
  EXPECT_EQ(caret, 24u) << "at the end of MousePos, for its coordinates";
  // What is selected is replaced.
  SetEditor(L"x\r\ny", 0, 1);
  Choose(L"<Switch>");
  EXPECT_EQ(WindowText(editor_), L"<Switch>\r\n  <Case >\r\n</Switch>\r\ny");
  // A template from the submenu of the screen waits.
  SetEditor(L"a", 1, 1);
  Choose(L"&WaitWin        ウィンドウが現れるまで待ってアクティブにする");
  EXPECT_EQ(WindowText(editor_), L"a\r\nWaitWin 10000,クラス名,タイトル\r\n");
}

// Answers the input box from a thread of its own while the test's thread sits in the modal loop; closes any
// box left open after the deadline, so that a fault cannot hang the run.
class InputBoxAnswer {
 public:
  InputBoxAnswer(HWND owner, std::wstring text, bool ok)
      : thread_([this, owner, text = std::move(text), ok] { Run(owner, text, ok); }) {}
  ~InputBoxAnswer() { Join(); }
  void Join() {
    if (thread_.joinable()) thread_.join();
  }

  std::wstring prompt;
  std::atomic<bool> shown = false;
  std::atomic<bool> ownerDisabled = false;

 private:
  void Run(HWND owner, const std::wstring& text, bool ok) {
    HWND box = nullptr;
    // The box exists a moment before it shows and takes the owner's input: wait for what a user would see.
    WaitUntil(
        [&] {
          box = FindWindowW(kInputBoxClassName, L"部分ループ");
          return box != nullptr && IsWindowVisible(box);
        },
        10000);
    if (box == nullptr) return;
    shown = IsWindowVisible(box) != FALSE;
    ownerDisabled = WaitUntil([&] { return IsWindowEnabled(owner) == FALSE; }, 2000);
    const HWND edit = FindWindowExW(box, nullptr, L"Edit", nullptr);
    prompt = WindowText(FindWindowExW(box, nullptr, L"Static", nullptr));
    const HWND button = FindWindowExW(box, nullptr, L"Button", ok ? L"OK" : L"キャンセル");
    if (edit == nullptr || button == nullptr) {
      PostMessageW(box, WM_CLOSE, 0, 0);
      return;
    }
    SendMessageW(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
    PostMessageW(button, BM_CLICK, 0, 0);
  }

  std::thread thread_;
};

TEST_F(CommandMenuTest, TheRepeatCountFromTheInputBoxWrapsTheSelectedLines) {
  // "b" with its line break, as the gutter selects a line.
  SetEditor(L"a\r\nb\r\nc", 3, 6);
  {
    InputBoxAnswer answer(window_->hwnd(), L"５", true);
    Choose(L"指定回数ループ(&R)...");
  }
  EXPECT_EQ(WindowText(editor_), L"a\r\n<r 5>\r\nb\r\n</r>\r\nc");
  SendMessageW(editor_, EM_UNDO, 0, 0);
  EXPECT_EQ(WindowText(editor_), L"a\r\nb\r\nc") << "the block is one undo step";
  EXPECT_TRUE(IsWindowEnabled(window_->hwnd()));
  EXPECT_EQ(FindWindowW(kInputBoxClassName, nullptr), nullptr);
}

TEST_F(CommandMenuTest, TheInputBoxShowsItsPromptModallyAndItsCancelInsertsNothing) {
  SetEditor(L"a\r\nb", 3, 3);
  InputBoxAnswer answer(window_->hwnd(), L"3", false);
  Choose(L"指定回数ループ(&R)...");
  answer.Join();
  EXPECT_TRUE(answer.shown);
  EXPECT_TRUE(answer.ownerDisabled);
  EXPECT_EQ(answer.prompt, L"ループ回数を入力してください");
  EXPECT_EQ(WindowText(editor_), L"a\r\nb");
  EXPECT_TRUE(IsWindowEnabled(window_->hwnd()));
}

TEST_F(CommandMenuTest, CtrlSpaceOverTheEditorPopsUpTheSameMenu) {
  SetForegroundWindow(window_->hwnd());
  SetFocus(editor_);
  std::atomic<HMENU> popped = nullptr;
  std::thread closer([&] {
    HWND menuWindow = nullptr;
    WaitUntil(
        [&] {
          menuWindow = FindWindowW(L"#32768", nullptr);
          return menuWindow != nullptr && IsWindowVisible(menuWindow);
        },
        10000);
    if (menuWindow == nullptr) return;
    popped = reinterpret_cast<HMENU>(SendMessageW(menuWindow, MN_GETHMENU, 0, 0));
    PostMessageW(window_->hwnd(), WM_CANCELMODE, 0, 0);
    // Esc as the user would close it, should the menu not have taken the hint.
    while (!WaitUntil([&] { return !IsWindowVisible(menuWindow); }, 2000))
      PostMessageW(menuWindow, WM_KEYDOWN, VK_ESCAPE, 0);
  });
  SetEditor(L"ab", 1, 1);
  {
    const HeldKeys ctrl({VK_CONTROL});
    PostMessageW(editor_, WM_CHAR, L' ', 1);
    Pump();
  }
  closer.join();
  Pump();
  EXPECT_EQ(popped.load(), CommandMenuOfBar());
  // The space that called the menu is not typed.
  EXPECT_EQ(WindowText(editor_), L"ab");
}

}  // namespace
}  // namespace tapwright
