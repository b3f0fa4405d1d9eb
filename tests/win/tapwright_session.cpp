/*
 * Runs a private copy of the program and drives it through window messages, finding its windows by
 * process id and class name. Start creates the process, and WaitForMainWindow then stores the
 * window handle in main_, on which the control lookups, Command and Close depend; call it before
 * them. Start resets that handle, so a restarted copy has to be waited for again. The destructor
 * ends a process that is still running before the folder it runs from is removed.
 */
#include "tapwright_session.h"

#include <fstream>
#include <sstream>

#include "platform/win32/wide_text.h"
#include "wait_until.h"

namespace tapwright::testing {
namespace {

struct Search {
  DWORD processId;
  const wchar_t* className;
  std::vector<HWND> found;
};

BOOL CALLBACK CollectWindow(HWND window, LPARAM data) {
  auto* search = reinterpret_cast<Search*>(data);
  DWORD processId = 0;
  GetWindowThreadProcessId(window, &processId);
  wchar_t className[256] = {};
  GetClassNameW(window, className, 256);
  // Class names are not case-sensitive in Windows, so the comparison ignores case.
  if (processId == search->processId && lstrcmpiW(className, search->className) == 0) {
    search->found.push_back(window);
  }
  // TRUE keeps the enumeration going, so every match is collected and not just the first.
  return TRUE;
}

struct ChildSearch {
  std::vector<HWND> edits;
};

BOOL CALLBACK CollectMultiLineEdit(HWND window, LPARAM data) {
  wchar_t className[64] = {};
  GetClassNameW(window, className, 64);
  // The multi-line style sets the editor apart from single-line boxes of the same Edit class.
  if (lstrcmpiW(className, L"Edit") == 0 && (GetWindowLongW(window, GWL_STYLE) & ES_MULTILINE) != 0) {
    reinterpret_cast<ChildSearch*>(data)->edits.push_back(window);
  }
  return TRUE;
}

}  // namespace

std::vector<HWND> WindowsOfProcess(DWORD processId, const wchar_t* className) {
  Search search{processId, className, {}};
  EnumWindows(CollectWindow, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

std::wstring WindowText(HWND window) {
  wchar_t text[4096] = {};
  // WM_GETTEXT is sent directly because GetWindowTextW cannot read a control in another process.
  // The time limit keeps a hung program from blocking the test; the text is then empty. Longer
  // texts are cut to 4095 characters.
  SendMessageTimeoutW(window, WM_GETTEXT, 4096, reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG, 2000,
                      nullptr);
  return text;
}

std::wstring DialogMessage(HWND dialog) {
  std::wstring message;
  // Each call continues after the child found before; a null child starts at the first.
  for (HWND child = FindWindowExW(dialog, nullptr, L"Static", nullptr); child != nullptr;
       child = FindWindowExW(dialog, child, L"Static", nullptr)) {
    if (!message.empty()) message += L"\n";
    message += WindowText(child);
  }
  return message;
}

// A file that cannot be opened gives an empty string, the same as an empty file.
std::string ReadFileBytes(const std::string& path) {
  std::ifstream file(Utf8ToWide(path).c_str(), std::ios::binary);
  std::ostringstream bytes;
  bytes << file.rdbuf();
  return bytes.str();
}

TapwrightSession::TapwrightSession(const std::wstring& builtExe)
    : exe_(Utf8ToWide(folder_.PathOf("Tapwright.exe"))) {
  // A failed copy does not throw. It is recorded for StartError and shows when Start fails.
  if (!CopyFileW(builtExe.c_str(), exe_.c_str(), FALSE)) startError_ = GetLastError();
  CreateDirectoryW(Utf8ToWide(folder_.PathOf("Macro")).c_str(), nullptr);
}

TapwrightSession::~TapwrightSession() {
  if (process_.hProcess != nullptr) {
    if (WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT) {
      TerminateProcess(process_.hProcess, 1);
      // TerminateProcess returns before the process is gone. The wait matters because folder_ is
      // destroyed after this body, and a running executable cannot be deleted.
      WaitForSingleObject(process_.hProcess, 5000);
    }
    CloseHandle(process_.hProcess);
    CloseHandle(process_.hThread);
  }
}

std::string TapwrightSession::Settings() const { return ReadFileBytes(folder_.PathOf("setting.ini")); }

bool TapwrightSession::Start(const std::vector<std::string>& arguments) {
  std::wstring commandLine = L"\"" + exe_ + L"\"";
  for (const std::string& argument : arguments) commandLine += L" \"" + Utf8ToWide(argument) + L"\"";
  STARTUPINFOW startup = {sizeof startup};
  // A handle from an earlier run says nothing about the new process.
  main_ = nullptr;
  if (process_.hProcess != nullptr) {
    CloseHandle(process_.hProcess);
    CloseHandle(process_.hThread);
    process_ = {};
  }
  // Wine now and then refuses to start a program just copied; a moment later it starts.
  for (int attempt = 0; attempt < 3; ++attempt) {
    // CreateProcessW may write into the command line, so it needs a modifiable buffer. The program
    // folder is also made the current directory.
    if (CreateProcessW(exe_.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                       Utf8ToWide(folder_.path()).c_str(), &startup, &process_)) {
      return true;
    }
    startError_ = GetLastError();
    Sleep(200);
  }
  return false;
}

HWND TapwrightSession::WaitForMainWindow(DWORD timeoutMs) {
  WaitUntil(
      [&] {
        const std::vector<HWND> windows = WindowsOfProcess(process_.dwProcessId, L"TapwrightMain");
        // Refreshed on each poll, so main_ is null again if no window turns up in time.
        main_ = windows.empty() ? nullptr : windows.front();
        return main_ != nullptr;
      },
      timeoutMs);
  return main_;
}

// The limit applies to each of the two waits in turn, so the default of 10 seconds can add up to
// 20.
HWND TapwrightSession::WaitForVisibleMainWindow(DWORD timeoutMs) {
  if (WaitForMainWindow(timeoutMs) == nullptr) return nullptr;
  return WaitUntil([&] { return IsWindowVisible(main_) != 0; }, timeoutMs) ? main_ : nullptr;
}

HWND TapwrightSession::Button(const wchar_t* caption) const {
  return FindWindowExW(main_, nullptr, L"Button", caption);
}

HWND TapwrightSession::EditorEdit() const {
  ChildSearch search;
  // EnumChildWindows descends into nested windows, while FindWindowExW sees direct children alone;
  // RepeatCountBox therefore goes through the panel first.
  EnumChildWindows(main_, CollectMultiLineEdit, reinterpret_cast<LPARAM>(&search));
  return search.edits.empty() ? nullptr : search.edits.front();
}

HWND TapwrightSession::Splitter() const {
  return FindWindowExW(main_, nullptr, L"TapwrightSplitter", nullptr);
}

HWND TapwrightSession::RepeatCountBox() const {
  const HWND panel = FindWindowExW(main_, nullptr, L"TapwrightPanel", nullptr);
  return panel != nullptr ? FindWindowExW(panel, nullptr, L"Edit", nullptr) : nullptr;
}

HWND TapwrightSession::WaitForDialog(DWORD timeoutMs) const {
  HWND dialog = nullptr;
  WaitUntil(
      [&] {
        // #32770 is the window class of standard Windows dialogs.
        for (HWND window : WindowsOfProcess(process_.dwProcessId, L"#32770")) {
          if (IsWindowVisible(window)) {
            dialog = window;
            return true;
          }
        }
        return false;
      },
      timeoutMs);
  return dialog;
}

void TapwrightSession::SetEditorText(const std::wstring& text) const {
  // SendMessageW returns once the control has handled the message, so the text is in place for the
  // next step.
  SendMessageW(EditorEdit(), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

std::wstring TapwrightSession::EditorText() const {
  const HWND edit = EditorEdit();
  const auto length = static_cast<int>(SendMessageW(edit, WM_GETTEXTLENGTH, 0, 0));
  // One more character leaves room for the ending NUL. For "Hi" the length is 2, the buffer 3, and
  // WM_GETTEXT returns 2, to which the string is cut.
  std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
  text.resize(static_cast<std::size_t>(SendMessageW(edit, WM_GETTEXT, static_cast<WPARAM>(length + 1),
                                                    reinterpret_cast<LPARAM>(text.data()))));
  return text;
}

// Posted and not sent: a command that opens a modal dialog would otherwise hold the caller until
// the dialog closes.
void TapwrightSession::Command(int id) const { PostMessageW(main_, WM_COMMAND, static_cast<WPARAM>(id), 0); }

bool TapwrightSession::Close(DWORD timeoutMs) {
  PostMessageW(main_, WM_CLOSE, 0, 0);
  return WaitForExit(timeoutMs);
}

bool TapwrightSession::WaitForExit(DWORD timeoutMs, DWORD* exitCode) {
  // False also covers a session that was never started; exitCode is left untouched whenever the
  // result is false.
  if (process_.hProcess == nullptr) return false;
  if (WaitForSingleObject(process_.hProcess, timeoutMs) != WAIT_OBJECT_0) return false;
  if (exitCode != nullptr) GetExitCodeProcess(process_.hProcess, exitCode);
  return true;
}

}  // namespace tapwright::testing
