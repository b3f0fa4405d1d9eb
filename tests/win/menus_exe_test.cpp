// The version box, the options dialog's item and the status bar of the real program under Wine; the menu is
// opened with the user's own keys from xdotool.
#include <windows.h>
#include <commctrl.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "child_process.h"
#include "platform/win32/wide_text.h"
#include "program_test_main.h"
#include "tapwright_session.h"
#include "temp_folder.h"
#include "wait_until.h"
#include "xdotool.h"

namespace tapwright {
namespace {

using testing::TapwrightExe;
using testing::TapwrightSession;
using testing::WaitUntil;
using testing::WindowText;
using testing::XdotoolPath;

constexpr int kOptionsDialogItem = 1110;

HWND StatusBar(HWND main) { return FindWindowExW(main, nullptr, STATUSCLASSNAMEW, nullptr); }

TEST(MenusExe, TheVersionBoxShowsTheVersionOfTheProgramFile) {
  DWORD ignored = 0;
  const DWORD size = GetFileVersionInfoSizeW(TapwrightExe().c_str(), &ignored);
  ASSERT_GT(size, 0u);
  std::vector<char> block(size);
  ASSERT_TRUE(GetFileVersionInfoW(TapwrightExe().c_str(), 0, size, block.data()));
  VS_FIXEDFILEINFO* fixed = nullptr;
  UINT fixedSize = 0;
  ASSERT_TRUE(VerQueryValueW(block.data(), L"\\", reinterpret_cast<void**>(&fixed), &fixedSize));
  const std::wstring expected = L"Tapwright Ver" + std::to_wstring(HIWORD(fixed->dwFileVersionMS)) + L"." +
                                std::to_wstring(LOWORD(fixed->dwFileVersionMS)) + L"." +
                                std::to_wstring(HIWORD(fixed->dwFileVersionLS)) +
                                L"\t制作: Tapwright 開発チーム";

  TapwrightSession tapwright(TapwrightExe());
  ASSERT_TRUE(tapwright.Start({})) << tapwright.StartError();
  ASSERT_NE(tapwright.WaitForVisibleMainWindow(), nullptr);
  // Alt+H opens the Help menu and V chooses its version item, as a user would from the keyboard.
  ASSERT_TRUE(testing::StartXdotool(
      XdotoolPath(),
      L"search --onlyvisible --classname tapwright.exe windowfocus --sync key --delay 100 alt+h v"));
  const HWND box = tapwright.WaitForDialog();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(WindowText(box), L"Tapwright");
  EXPECT_EQ(testing::DialogMessage(box), expected);
  PostMessageW(box, WM_COMMAND, IDOK, 0);
  EXPECT_TRUE(WaitUntil([&] { return !IsWindow(box); }, 5000));
  EXPECT_TRUE(tapwright.Close());
}

TEST(MenusExe, TheOptionsDialogIsModalAndTheHotkeysAreFreeWhileItIsOpen) {
  TapwrightSession tapwright(TapwrightExe());
  ASSERT_TRUE(tapwright.Start({})) << tapwright.StartError();
  const HWND main = tapwright.WaitForVisibleMainWindow();
  ASSERT_NE(main, nullptr);
  // Tapwright holds Pause: nobody else gets it.
  ASSERT_FALSE(RegisterHotKey(nullptr, 1, 0, VK_PAUSE));

  tapwright.Command(kOptionsDialogItem);
  const HWND dialog = tapwright.WaitForDialog();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(WindowText(dialog), L"Tapwright オプション");
  EXPECT_FALSE(IsWindowEnabled(main)) << "modal to the main window";
  EXPECT_TRUE(RegisterHotKey(nullptr, 1, 0, VK_PAUSE)) << "all hotkeys are given up while it is open";
  UnregisterHotKey(nullptr, 1);

  PostMessageW(dialog, WM_COMMAND, IDOK, 0);
  ASSERT_TRUE(WaitUntil([&] { return !IsWindow(dialog); }, 5000));
  EXPECT_TRUE(WaitUntil([&] { return IsWindowEnabled(main) != FALSE; }, 5000));
  EXPECT_TRUE(WaitUntil(
      [] {
        if (!RegisterHotKey(nullptr, 1, 0, VK_PAUSE)) return true;
        UnregisterHotKey(nullptr, 1);
        return false;
      },
      5000))
      << "taken back once it is closed";
  EXPECT_TRUE(tapwright.Close());
}

// The messages above the status bar, broken into lines that fit the window.
HWND StatusMessages(HWND main) { return FindWindowExW(main, nullptr, L"Static", nullptr); }

std::wstring WithoutBlanksAndLineBreaks(std::wstring text) {
  std::erase_if(text, [](wchar_t ch) { return ch == L' ' || ch == L'\r' || ch == L'\n'; });
  return text;
}

// Every line of the control fits inside it, and the control inside the window's client area.
void ExpectAllOfItShows(HWND main, HWND messages) {
  RECT client;
  GetClientRect(main, &client);
  RECT box;
  GetWindowRect(messages, &box);
  MapWindowPoints(nullptr, main, reinterpret_cast<POINT*>(&box), 2);
  EXPECT_GE(box.left, client.left);
  EXPECT_LE(box.right, client.right);
  EXPECT_LE(box.bottom, client.bottom);
  const HDC dc = GetDC(messages);
  const HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(messages, WM_GETFONT, 0, 0)));
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc, &metrics);
  int lines = 0;
  const std::wstring text = WindowText(messages);
  for (std::size_t start = 0; start <= text.size(); ++lines) {
    std::size_t end = text.find(L"\r\n", start);
    if (end == std::wstring::npos) end = text.size();
    SIZE size{};
    GetTextExtentPoint32W(dc, text.c_str() + start, static_cast<int>(end - start), &size);
    EXPECT_LE(size.cx, box.right - box.left) << WideToUtf8(text.substr(start, end - start));
    start = end + 2;
  }
  SelectObject(dc, old);
  ReleaseDC(messages, dc);
  EXPECT_GE(box.bottom - box.top, lines * metrics.tmHeight) << "no line cut off below";
}

TEST(MenusExe, TheStatusBarNamesAHotkeyAnotherProgramHoldsUntilItIsFree) {
  // This test program holds Alt+F11, Tapwright's show/hide key, before Tapwright starts.
  ASSERT_TRUE(RegisterHotKey(nullptr, 7, MOD_ALT, VK_F11));
  TapwrightSession tapwright(TapwrightExe());
  ASSERT_TRUE(tapwright.Start({})) << tapwright.StartError();
  const HWND main = tapwright.WaitForVisibleMainWindow();
  ASSERT_NE(main, nullptr);
  const HWND status = StatusBar(main);
  ASSERT_NE(status, nullptr);
  EXPECT_TRUE(WaitUntil([&] { return IsWindowVisible(status) != FALSE; }, 5000));
  EXPECT_EQ(WindowText(status), L"無題") << "the bar names the current file";
  const HWND messages = StatusMessages(main);
  ASSERT_NE(messages, nullptr);
  EXPECT_TRUE(WaitUntil([&] { return IsWindowVisible(messages) != FALSE; }, 5000));
  // In the window of the first start the message takes more than one line, and every word of it shows.
  EXPECT_NE(WindowText(messages).find(L"\r\n"), std::wstring::npos);
  EXPECT_EQ(
      WithoutBlanksAndLineBreaks(WindowText(messages)),
      WithoutBlanksAndLineBreaks(
          L"使えないホットキー: 表示・非表示（このキーの組み合わせは、ほかのプログラムが使っています）"));
  ExpectAllOfItShows(main, messages);

  UnregisterHotKey(nullptr, 7);
  EXPECT_TRUE(WaitUntil([&] { return IsWindowVisible(messages) == FALSE; }, 5000));
  EXPECT_TRUE(IsWindowVisible(status)) << "the file's name stays";
  EXPECT_FALSE(RegisterHotKey(nullptr, 7, MOD_ALT, VK_F11)) << "Tapwright took the key once it was free";
  EXPECT_TRUE(tapwright.Close());
}

}  // namespace
}  // namespace tapwright
