#include <windows.h>
#include <gtest/gtest.h>

#include <string>

#include "child_process.h"
#include "program_test_main.h"
#include "tapwright_session.h"

namespace tapwright {
namespace {

using testing::TapwrightExe;
using testing::TapwrightSession;

// More than Wine copies over from one program to another in one message.
constexpr std::size_t kLargeTextUnits = 1100000;

TEST(TapwrightMessageLoop, ALargeTextSentFromAnotherProgramLeavesItRunning) {
  TapwrightSession session(TapwrightExe());
  ASSERT_TRUE(session.Start({}));
  const HWND main = session.WaitForVisibleMainWindow();
  ASSERT_NE(main, nullptr);
  session.SetEditorText(L"unsaved");
  const std::wstring large(kLargeTextUnits, L'x');
  for (const HWND target : {main, session.EditorEdit()}) {
    SCOPED_TRACE(target == main ? "main window" : "editor");
    // Under Wine no answer comes: the receiving side fails before the window sees the message.
    DWORD_PTR ignored = 0;
    SendMessageTimeoutW(target, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(large.c_str()), SMTO_ABORTIFHUNG,
                        3000, &ignored);
    DWORD exitCode = 0;
    ASSERT_FALSE(session.WaitForExit(1000, &exitCode)) << "ended with " << exitCode;
    DWORD_PTR answer = 0;
    EXPECT_NE(SendMessageTimeoutW(main, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 5000, &answer), 0) << "no answer";
  }
  session.SetEditorText(L"still here");
  EXPECT_EQ(session.EditorText(), L"still here");
  EXPECT_TRUE(session.Close());
}

}  // namespace
}  // namespace tapwright
