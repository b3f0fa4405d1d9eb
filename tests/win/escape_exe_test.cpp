// Esc in the real program under Wine, pressed by xdotool as a user presses it: with the focus on each control
// of the main window in turn, and after leaving the menu bar with Esc, it changes nothing there.
#include <windows.h>
#include <commctrl.h>
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/win32/wide_text.h"
#include "program_test_main.h"
#include "tapwright_session.h"
#include "wait_until.h"
#include "xdotool.h"

namespace tapwright {
namespace {

using testing::TapwrightExe;
using testing::TapwrightSession;
using testing::WaitUntil;
using testing::WindowText;
using testing::XdotoolPath;

// The window that has the keyboard focus in the thread of `window`.
HWND FocusOf(HWND window) {
  GUITHREADINFO info{.cbSize = sizeof(GUITHREADINFO)};
  return GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info) ? info.hwndFocus : nullptr;
}

// Every change of the focus in the thread of `window`, in order, for as long as it lives.
class FocusTrail {
 public:
  explicit FocusTrail(HWND window)
      : thread_([this, window] {
          while (!stop_) {
            const HWND focus = FocusOf(window);
            {
              const std::lock_guard lock(mutex_);
              if (focus != nullptr && (trail_.empty() || trail_.back() != focus)) trail_.push_back(focus);
            }
            Sleep(5);
          }
        }) {}
  ~FocusTrail() {
    stop_ = true;
    thread_.join();
  }
  FocusTrail(const FocusTrail&) = delete;
  FocusTrail& operator=(const FocusTrail&) = delete;

  std::vector<HWND> Seen() {
    const std::lock_guard lock(mutex_);
    return trail_;
  }

 private:
  std::atomic<bool> stop_ = false;
  std::mutex mutex_;
  std::vector<HWND> trail_;
  std::thread thread_;
};

std::wstring NameOf(HWND window) {
  wchar_t className[64] = {};
  GetClassNameW(window, className, 64);
  return std::wstring(className) + L" " + WindowText(window).substr(0, 8);
}

std::string Names(const std::vector<HWND>& windows) {
  std::wstring names;
  for (const HWND window : windows) names += L"[" + NameOf(window) + L"] ";
  return WideToUtf8(names);
}

TEST(EscapeExe, EscWithTheFocusOnAnyControlOrAfterTheMenuBarLeavesTheEditorAndItsText) {
  TapwrightSession tapwright(TapwrightExe());
  ASSERT_TRUE(tapwright.Start({})) << tapwright.StartError();
  const HWND main = tapwright.WaitForVisibleMainWindow();
  ASSERT_NE(main, nullptr);
  const HWND edit = tapwright.EditorEdit();
  ASSERT_NE(edit, nullptr);
  const HWND editor = GetParent(edit);
  const std::wstring script = L"KEY abc\r\nKEY d";
  tapwright.SetEditorText(script);
  const HWND tree = FindWindowExW(main, nullptr, WC_TREEVIEWW, nullptr);
  const HWND panel = FindWindowExW(main, nullptr, L"TapwrightPanel", nullptr);
  const HWND repeatBox = FindWindowExW(panel, nullptr, L"Edit", nullptr);
  const HWND intervalBox = FindWindowExW(panel, repeatBox, L"Edit", nullptr);
  const HWND speedBox = FindWindowExW(panel, intervalBox, L"Edit", nullptr);
  const std::vector<HWND> controls = {edit,
                                      tapwright.Button(L"記録"),
                                      tapwright.Button(L"再生"),
                                      tapwright.Button(L"クリア"),
                                      tapwright.Button(L"保存"),
                                      tapwright.Button(L"読込"),
                                      tree,
                                      repeatBox,
                                      intervalBox,
                                      speedBox};
  for (const HWND control : controls) ASSERT_NE(control, nullptr);
  // What else the window shows, which Esc must leave as it is too.
  const auto shown = [&] {
    return std::vector<std::wstring>{WindowText(main), WindowText(repeatBox), WindowText(intervalBox),
                                     WindowText(speedBox),
                                     std::to_wstring(SendMessageW(tree, TVM_GETCOUNT, 0, 0))};
  };
  const std::vector<std::wstring> before = shown();

  // Esc on each control, Tab on to the next (Ctrl+Tab out of the editor, where Tab is typed); then Esc out
  // of the menu bar, reached by Alt and by F10, and Esc once more. The last Ctrl+Tab shows every key came.
  std::wstring keys = L"Escape ctrl+Tab";
  for (std::size_t i = 1; i < controls.size(); ++i) keys += L" Escape Tab";
  keys += L" Escape alt Escape Escape F10 Escape Escape ctrl+Tab";
  const std::vector<HWND> expected = {edit, controls[1], controls[2], controls[3], controls[4], controls[5],
                                      tree, repeatBox,   intervalBox, speedBox,    edit,        controls[1]};
  ASSERT_TRUE(WaitUntil([&] { return FocusOf(main) == edit; }, 5000)) << Names({FocusOf(main)});
  FocusTrail trail(main);
  ASSERT_TRUE(testing::StartXdotool(
      XdotoolPath(),
      L"search --onlyvisible --classname tapwright.exe windowfocus --sync key --delay 150 " + keys));
  // The whole round, or as far as it goes before an Esc breaks it.
  WaitUntil([&] { return !IsWindow(editor) || trail.Seen().size() >= expected.size(); }, 20000);
  // Keys that were still to come would show now.
  Sleep(500);
  const std::vector<HWND> seen = trail.Seen();

  EXPECT_TRUE(IsWindow(editor)) << "the editor's window was destroyed";
  EXPECT_TRUE(IsWindow(edit)) << "the editor's text box was destroyed";
  EXPECT_TRUE(IsWindowVisible(main));
  EXPECT_EQ(seen, expected) << Names(seen);
  EXPECT_EQ(tapwright.EditorText(), script);
  EXPECT_EQ(shown(), before);
  EXPECT_TRUE(tapwright.Close());
}

}  // namespace
}  // namespace tapwright
