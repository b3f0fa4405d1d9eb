/*
 * Plays short scripts through the suite's Play and checks what they leave behind: clipboard text,
 * the switch text, the text in notepad, recorded mouse messages or a new window. Tests that open a
 * window list the visible windows of its class first, play the script, and take the window missing
 * from that list as theirs. They then post WM_CLOSE and wait for the window to go, so that it is
 * not still around for a later list.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <variant>
#include <vector>

#include "desktop_suite.h"
#include "platform/win32/wide_text.h"
#include "program_windows.h"
#include "temp_folder.h"
#include "wait_until.h"

namespace tapwright {
namespace {

using testing::MouseMessage;
using testing::TempFolder;
using testing::VisibleWindowsOfClass;
using testing::WaitUntil;

// A visible window of the class that was not there before, or nullptr when none showed in time.
HWND WaitForNewWindow(const wchar_t* className, const std::vector<HWND>& before) {
  HWND found = nullptr;
  WaitUntil(
      [&] {
        for (HWND window : VisibleWindowsOfClass(className)) {
          // The loop does not stop at a match: with two new windows, the last one listed is
          // returned.
          if (std::find(before.begin(), before.end(), window) == before.end()) found = window;
        }
        return found != nullptr;
      },
      10000);
  // WaitUntil's result is not needed, because a timeout leaves found at nullptr.
  return found;
}

// WM_GETTEXT is sent because GetWindowTextW cannot read a control in another process. The timeout
// keeps a hung notepad from blocking the test. At most 1023 characters come back, and without an
// Edit child the text stays empty.
std::wstring EditText(HWND notepad) {
  wchar_t text[1024] = L"";
  const HWND edit = FindWindowExW(notepad, nullptr, L"Edit", nullptr);
  DWORD_PTR ignored = 0;
  SendMessageTimeoutW(edit, WM_GETTEXT, 1024, reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG, 2000,
                      &ignored);
  return text;
}

std::wstring ClipboardText() {
  std::wstring text;
  // A marker instead of an empty string, so that a failed check tells a busy clipboard from an
  // empty one.
  if (!OpenClipboard(nullptr)) return L"<clipboard busy>";
  if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
    if (const auto* chars = static_cast<const wchar_t*>(GlobalLock(data))) {
      // Copied while the memory is locked and the clipboard open. The handle stays the clipboard's
      // own, so it is unlocked but not freed.
      text = chars;
      GlobalUnlock(data);
    }
  }
  CloseClipboard();
  return text;
}

// Where the program looks for a macro's Macro folder: beside the running executable.
std::wstring ProgramFolder() {
  wchar_t path[MAX_PATH] = L"";
  GetModuleFileNameW(nullptr, path, MAX_PATH);
  std::wstring folder = path;
  // The last backslash is cut off too, so callers add their own: C:\t\a.exe gives C:\t.
  return folder.substr(0, folder.find_last_of(L'\\'));
}

using FlowCommandsTest = testing::ScriptSuite;

TEST_F(FlowCommandsTest, CopyAndGetclipCarryJapaneseTextThroughTheClipboard) {
  // The flag emoji has no place in code page 932 and takes two UTF-16 units, so a detour through
  // that code page or a cut between the units would show. The extra spaces after the command must
  // not reach the clipboard.
  Play("copy   日本語のテキスト①～ 🎌\r\ngetclip");
  EXPECT_EQ(ClipboardText(), L"日本語のテキスト①～ 🎌");
  EXPECT_EQ(SwitchText(), "日本語のテキスト①～ 🎌");
}

TEST_F(FlowCommandsTest, AtPastesJapaneseTextIntoNotepad) {
  notepad_->Clear();
  ASSERT_TRUE(notepad_->Focus());
  Play("@こんにちは、世界 abc");
  EXPECT_EQ(notepad_->WaitForText(L"こんにちは、世界 abc"), L"こんにちは、世界 abc");
  notepad_->Clear();
}

TEST_F(FlowCommandsTest, ACopyRightAfterAPasteIsNotLost) {
  notepad_->Clear();
  ASSERT_TRUE(notepad_->Focus());
  // Notepad holds the clipboard open to paste just when the next line wants it.
  Play("@貼り付け\r\ngetclip");
  EXPECT_EQ(SwitchText(), "貼り付け");
  EXPECT_EQ(notepad_->WaitForText(L"貼り付け"), L"貼り付け");
  notepad_->Clear();
  // Notepad pastes when it gets to the keys: a wait keeps the next copy from changing what it pastes.
  Play("@貼り付け\r\n200\r\ncopy 次の文字\r\ngetclip");
  EXPECT_EQ(SwitchText(), "次の文字");
  EXPECT_EQ(notepad_->WaitForText(L"貼り付け"), L"貼り付け");
  notepad_->Clear();
}

TEST_F(FlowCommandsTest, AProgramWithAnEmptyArgumentStarts) {
  const std::vector<HWND> before = VisibleWindowsOfClass(L"Notepad");
  Play("notepad.exe");  // without "," a key name: nothing starts
  Play("notepad.exe,");
  const HWND started = WaitForNewWindow(L"Notepad", before);
  ASSERT_NE(started, nullptr) << "no new notepad window";
  // One window more, not two, also shows that the line without the comma opened none.
  EXPECT_EQ(VisibleWindowsOfClass(L"Notepad").size(), before.size() + 1);
  PostMessageW(started, WM_CLOSE, 0, 0);
  EXPECT_TRUE(WaitUntil([&] { return !IsWindow(started); }, 10000));
}

TEST_F(FlowCommandsTest, AFileOpensWithItsProgram) {
  TempFolder folder;
  // A fresh Wine prefix gives .txt no file type; its .ini files open in notepad.
  const std::string path = folder.PathOf("メモ.ini");
  ASSERT_TRUE(testing::WriteFileBytes(path, "opened by a script"));
  const std::vector<HWND> before = VisibleWindowsOfClass(L"Notepad");
  Play(path);
  const HWND opened = WaitForNewWindow(L"Notepad", before);
  ASSERT_NE(opened, nullptr) << "no notepad showed the file";
  // A visible window need not have its file's text yet, so the text is polled.
  EXPECT_TRUE(WaitUntil([&] { return EditText(opened) == L"opened by a script"; }, 5000))
      << WideToUtf8(EditText(opened));
  PostMessageW(opened, WM_CLOSE, 0, 0);
  EXPECT_TRUE(WaitUntil([&] { return !IsWindow(opened); }, 10000));
}

TEST_F(FlowCommandsTest, MfPlaysMacrosFromTheWorkingFolderAndTheMacroFolder) {
  TempFolder working;
  // Code page 932 bytes of "copy 作業フォルダー" and "copy マクロフォルダー\tタブ".
  ASSERT_TRUE(testing::WriteFileBytes(working.PathOf("here.txt"),
                                      "copy \x8d\xec\x8b\xc6\x83\x74\x83\x48\x83\x8b\x83\x5f\x81\x5b"));
  const std::wstring macroFolder = ProgramFolder() + L"\\Macro";
  // False when the folder was there already; the cleanup then leaves it in place.
  const bool createdMacroFolder = CreateDirectoryW(macroFolder.c_str(), nullptr) != 0;
  const std::wstring inMacroFolder = macroFolder + L"\\tapwright-mf-test.txt";
  ASSERT_TRUE(testing::WriteFileBytes(
      WideToUtf8(inMacroFolder),
      "copy \x83\x7d\x83\x4e\x83\x8d\x83\x74\x83\x48\x83\x8b\x83\x5f\x81\x5b\t\x83\x5e\x83\x75"));

  wchar_t previous[MAX_PATH] = L"";
  GetCurrentDirectoryW(MAX_PATH, previous);
  ASSERT_TRUE(SetCurrentDirectoryW(Utf8ToWide(working.path()).c_str()));
  Play("MF here.txt\r\ngetclip");
  const std::string fromWorking = SwitchText();
  // The working folder holds only here.txt, so this name has to come from the Macro folder, and in
  // spite of its different case.
  Play("MF TAPWRIGHT-MF-TEST.TXT\r\ngetclip");
  const std::string fromMacroFolder = SwitchText();
  // The current directory belongs to the whole process, and Windows does not remove a folder while
  // it is one, so it is put back before the temporary folder goes out of scope.
  SetCurrentDirectoryW(previous);
  DeleteFileW(inMacroFolder.c_str());
  if (createdMacroFolder) RemoveDirectoryW(macroFolder.c_str());

  EXPECT_EQ(fromWorking, "作業フォルダー");
  // The tab in the file arrives as a space.
  EXPECT_EQ(fromMacroFolder, "マクロフォルダー タブ");
}

TEST_F(FlowCommandsTest, FormLinesFindNoPageUnderWineAndReturnAtOnce) {
  for (const std::string line : {"PW user,pass,sleipnir", "IP q=1,0,sleipnir2", "IP q=1,0,Notepad,Edit",
                                 "PW user,pass,TapwrightFixture", "CC 1,2,sleipnir"}) {
    SCOPED_TRACE(line);
    const DWORD start = GetTickCount();
    // The unsigned difference below stays right even if the tick count wraps during the call.
    Play(line);
    // The page wait alone would take 30 seconds; a lookup that asked a window for its page at most one.
    EXPECT_LT(GetTickCount() - start, 5000u);
  }
}

TEST_F(FlowCommandsTest, BackgroundClickReachesTheWindowWithoutTheCursor) {
  ASSERT_TRUE(fixture_->TakeForeground());
  ASSERT_TRUE(notepad_->Focus()) << "the click must not need the window in front";
  // Cleared only now, since placing the cursor on the fixture window can itself record mouse
  // messages.
  fixture_->ClearMessages();
  POINT before{};
  GetCursorPos(&before);
  // The point is kFreePoint in client coordinates, right of the last button, which ends at 210,
  // and below it, so the window itself gets the click. On the screen it is 500,420.
  Play("CC 300,270,TapwrightFixture+Tapwright fixture");
  const std::vector<MouseMessage> seen = fixture_->WaitForMessages(2);
  const std::vector<MouseMessage> expected{{WM_LBUTTONDOWN, 300, 270, 0}, {WM_LBUTTONUP, 300, 270, 0}};
  // The whole list is compared, so a stray mouse move among the messages fails the test as well.
  EXPECT_EQ(seen, expected);
  POINT after{};
  GetCursorPos(&after);
  EXPECT_EQ(after.x, before.x);
  EXPECT_EQ(after.y, before.y);
}

TEST_F(FlowCommandsTest, AFolderOpensInAFolderWindow) {
  TempFolder parent;
  // A comma in the name must not split the folder window's argument.
  const std::string path = parent.PathOf("表,計算");
  ASSERT_TRUE(CreateDirectoryW(Utf8ToWide(path).c_str(), nullptr));
  const std::vector<HWND> before = VisibleWindowsOfClass(L"ExplorerWClass");
  Play(path);
  const HWND opened = WaitForNewWindow(L"ExplorerWClass", before);
  ASSERT_NE(opened, nullptr) << "no folder window";
  wchar_t title[256] = L"";
  GetWindowTextW(opened, title, 256);
  EXPECT_EQ(std::wstring(title), L"表,計算");
  PostMessageW(opened, WM_CLOSE, 0, 0);
  EXPECT_TRUE(WaitUntil([&] { return !IsWindow(opened); }, 10000));
}

}  // namespace
}  // namespace tapwright
