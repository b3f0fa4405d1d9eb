/*
 * Checks what Win32WindowSystem says about a window's extended styles and about the program that
 * owns it. Each test makes plain windows or starts notepad, compares the answers with what is
 * known about them, then destroys its own windows and asks again, when the answers must be false
 * or empty. The windows are popups without WS_VISIBLE, so nothing shows on the desktop.
 */
#include <windows.h>
#include <gtest/gtest.h>

#include <string>

#include "notepad_session.h"
#include "platform/win32/wide_text.h"
#include "platform/win32/win32_window_system.h"

namespace tapwright {
namespace {

// The handle's numeric value is kept as it is, so a null window becomes 0.
WindowHandle Handle(HWND window) { return reinterpret_cast<std::uintptr_t>(window); }

// Without a backslash, find_last_of gives npos, and npos + 1 wraps to 0, so the whole text is
// kept; an empty path stays empty. Only A to Z are folded, which leaves the bytes of UTF-8
// characters alone.
std::string LowerFileName(const std::string& path) {
  std::string name = path.substr(path.find_last_of('\\') + 1);
  for (char& c : name) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return name;
}

TEST(WindowMarks, TopmostAndToolWindowsAreToldApart) {
  Win32WindowSystem windows;
  struct Case {
    DWORD exStyle;
    bool topmost;
    bool tool;
  };
  // All four combinations are tried, so an answer taken from the wrong style bit fails in at least
  // one.
  const Case cases[] = {{0, false, false},
                        {WS_EX_TOPMOST, true, false},
                        {WS_EX_TOOLWINDOW, false, true},
                        {WS_EX_TOPMOST | WS_EX_TOOLWINDOW, true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.exStyle);
    // STATIC is a class the system registers, so the test needs no window class or procedure of
    // its own.
    const HWND window = CreateWindowExW(c.exStyle, L"STATIC", L"marks", WS_POPUP, 0, 0, 50, 50, nullptr,
                                        nullptr, GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(windows.IsTopmost(Handle(window)), c.topmost);
    EXPECT_EQ(windows.IsToolWindow(Handle(window)), c.tool);
    // Wine's window manager cloaks nothing.
    EXPECT_FALSE(windows.IsCloaked(Handle(window)));
    DestroyWindow(window);
    // The handle is now stale. Even one that was topmost or a tool window must answer false.
    EXPECT_FALSE(windows.IsTopmost(Handle(window)));
    EXPECT_FALSE(windows.IsToolWindow(Handle(window)));
  }
}

TEST(WindowMarks, TheProgramBehindAWindowIsItsProcesssExecutable) {
  Win32WindowSystem windows;
  testing::NotepadSession notepad;
  ASSERT_TRUE(notepad.ready());
  EXPECT_EQ(LowerFileName(windows.ProgramPathOf(Handle(notepad.window()))), "notepad.exe");

  // A window of the test program itself covers the case where the asking process is also the
  // owner.
  const HWND own = CreateWindowExW(0, L"STATIC", L"own", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                   GetModuleHandleW(nullptr), nullptr);
  ASSERT_NE(own, nullptr);
  wchar_t module[MAX_PATH] = L"";
  ASSERT_GT(GetModuleFileNameW(nullptr, module, MAX_PATH), 0u);
  // Only file names are compared, in lower case, so a different spelling of the folder or of the
  // letter case does not matter.
  EXPECT_EQ(LowerFileName(windows.ProgramPathOf(Handle(own))), LowerFileName(WideToUtf8(module)));
  DestroyWindow(own);
  EXPECT_EQ(windows.ProgramPathOf(Handle(own)), "");
  EXPECT_EQ(windows.ProgramPathOf(0), "");
}

}  // namespace
}  // namespace tapwright
