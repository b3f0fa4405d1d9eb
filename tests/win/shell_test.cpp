#include <windows.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cwchar>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/win32/wide_text.h"
#include "platform/win32/win32_shell.h"
#include "platform/win32/win32_window_system.h"
#include "program_windows.h"
#include "temp_folder.h"
#include "wait_until.h"

namespace tapwright {
namespace {

using testing::StartedProgram;
using testing::TempFolder;
using testing::VisibleWindowsOfClass;
using testing::WaitForWindowOf;
using testing::WaitUntil;
using testing::WriteFileBytes;

constexpr DWORD kTextTimeoutMs = 5000;
constexpr DWORD kDialogWatchMs = 1000;

std::wstring WindowText(HWND window) {
  wchar_t text[512] = L"";
  GetWindowTextW(window, text, 512);
  return text;
}

// What notepad's Edit holds once it has settled to expected, or what it last held. Another program's
// control answers WM_GETTEXT only: GetWindowText gives its caption.
std::string WaitForEditText(HWND notepad, const std::string& expected) {
  Win32WindowSystem windows;
  const WindowHandle edit =
      reinterpret_cast<std::uintptr_t>(FindWindowExW(notepad, nullptr, L"Edit", nullptr));
  std::string text;
  WaitUntil(
      [&] {
        text = windows.TextOf(edit, 1024);
        return text == expected;
      },
      kTextTimeoutMs);
  return text;
}

class ShellTest : public ::testing::Test {
 protected:
  Win32Shell shell_;
  Win32WindowSystem windows_;
  TempFolder folder_;
};

// Gives a file name extension a file type for the end of the scope, unless it has one already.
class TemporaryFileType {
 public:
  TemporaryFileType(const wchar_t* extension, const wchar_t* type) : extension_(extension) {
    HKEY key = nullptr;
    DWORD disposition = 0;
    if (RegCreateKeyExW(HKEY_CLASSES_ROOT, extension, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key,
                        &disposition) != ERROR_SUCCESS) {
      return;
    }
    created_ = disposition == REG_CREATED_NEW_KEY;
    if (created_) {
      RegSetValueExW(key, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(type),
                     static_cast<DWORD>((wcslen(type) + 1) * sizeof(wchar_t)));
    }
    RegCloseKey(key);
  }
  ~TemporaryFileType() {
    if (created_) RegDeleteKeyW(HKEY_CLASSES_ROOT, extension_);
  }
  TemporaryFileType(const TemporaryFileType&) = delete;
  TemporaryFileType& operator=(const TemporaryFileType&) = delete;

 private:
  const wchar_t* extension_;
  bool created_ = false;
};

TEST_F(ShellTest, OpensADocumentInTheProgramItsTypeBelongsTo) {
  // A fresh Wine prefix knows the text file type but, unlike Windows, does not give it to .txt; its .ini
  // files open in notepad as they are.
  const TemporaryFileType text(L".txt", L"txtfile");
  for (const char* name : {"シェルで開く文書.txt", "シェルで開く設定.ini"}) {
    SCOPED_TRACE(name);
    const std::string path = folder_.PathOf(name);
    ASSERT_TRUE(WriteFileBytes(path, "opened through its file type\r\n"));

    const ShellOpenResult result = shell_.Open(0, path, "", "");
    ASSERT_TRUE(result.succeeded);
    ASSERT_NE(result.processId, 0u) << "the program started for it";
    const StartedProgram program(result.processId);
    const HWND notepad = WaitForWindowOf(result.processId, L"Notepad");
    ASSERT_NE(notepad, nullptr) << "no notepad window of process " << result.processId;
    EXPECT_EQ(WaitForEditText(notepad, "opened through its file type\r\n"),
              "opened through its file type\r\n");
    // Notepad names the file in its title once it has read it.
    EXPECT_TRUE(WaitUntil([&] { return WindowText(notepad).find(Utf8ToWide(name)) != std::wstring::npos; },
                          kTextTimeoutMs))
        << WideToUtf8(WindowText(notepad));
  }
}

TEST_F(ShellTest, StartsAProgramWithItsParametersInItsFolder) {
  ASSERT_TRUE(WriteFileBytes(folder_.PathOf("引数の文書.txt"), "found in the working folder"));
  struct StartCase {
    const char* what;
    std::string parameters;
    std::string directory;
    std::string text;
  };
  const std::vector<StartCase> cases = {
      {"no parameters, no folder: an empty notepad", "", "", ""},
      {"a file named relative to the folder given", "引数の文書.txt", folder_.path(),
       "found in the working folder"},
  };
  for (const StartCase& c : cases) {
    SCOPED_TRACE(c.what);
    const ShellOpenResult result = shell_.Open(0, "notepad.exe", c.parameters, c.directory);
    ASSERT_TRUE(result.succeeded);
    ASSERT_NE(result.processId, 0u);
    const StartedProgram program(result.processId);
    // The caller waits for the started program in slices; the id is one it can wait on.
    EXPECT_EQ(windows_.WaitForIdle(result.processId, 5000), IdleWaitResult::kIdle);
    const HWND notepad = WaitForWindowOf(result.processId, L"Notepad");
    ASSERT_NE(notepad, nullptr);
    EXPECT_EQ(WaitForEditText(notepad, c.text), c.text);
  }
}

// Watches, from a thread of its own, for dialogs that were not there when it started, and closes each one
// it sees: a dialog shown by a call on the test's thread would hold that call until someone answers it.
class DialogWatch {
 public:
  DialogWatch() : before_(VisibleWindowsOfClass(L"#32770")) {
    thread_ = std::thread([this] {
      while (!stop_) {
        for (const HWND window : VisibleWindowsOfClass(L"#32770")) {
          if (std::find(before_.begin(), before_.end(), window) != before_.end()) continue;
          std::lock_guard lock(mutex_);
          if (std::find(seen_.begin(), seen_.end(), window) == seen_.end()) {
            seen_.push_back(window);
            titles_.push_back(WideToUtf8(WindowText(window)));
            PostMessageW(window, WM_COMMAND, IDCANCEL, 0);
          }
        }
        Sleep(10);
      }
    });
  }
  ~DialogWatch() {
    stop_ = true;
    thread_.join();
  }
  DialogWatch(const DialogWatch&) = delete;
  DialogWatch& operator=(const DialogWatch&) = delete;

  // The titles of the new dialogs seen so far.
  std::vector<std::string> Seen() {
    std::lock_guard lock(mutex_);
    return titles_;
  }

 private:
  const std::vector<HWND> before_;
  std::atomic<bool> stop_ = false;
  std::mutex mutex_;
  std::vector<HWND> seen_;
  std::vector<std::string> titles_;
  std::thread thread_;
};

TEST_F(ShellTest, WhatCannotBeOpenedFailsWithoutADialog) {
  ASSERT_TRUE(WriteFileBytes(folder_.PathOf("種類のない文書.tapwright-unknown"), "no program opens this"));
  // A working folder that does not exist is no failure under Wine: it starts the program all the same.
  const std::vector<std::pair<const char*, std::string>> cases = {
      {"a document that does not exist", folder_.PathOf("ない文書.txt")},
      {"a program that does not exist", "tapwright-no-such-program.exe"},
      {"a document of a type no program opens", folder_.PathOf("種類のない文書.tapwright-unknown")},
  };
  for (const auto& [what, file] : cases) {
    SCOPED_TRACE(what);
    DialogWatch watch;
    const ShellOpenResult result = shell_.Open(0, file, "", "");
    EXPECT_FALSE(result.succeeded);
    EXPECT_EQ(result.processId, 0u);
    const StartedProgram stray(result.processId);
    // A dialog that the call started but did not wait for would show a moment later.
    Sleep(kDialogWatchMs);
    EXPECT_EQ(watch.Seen(), std::vector<std::string>{});
  }
}

}  // namespace
}  // namespace tapwright
