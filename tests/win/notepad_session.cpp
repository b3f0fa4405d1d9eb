/*
 * Starts a notepad process, finds its main window and the Edit child in it, and drives both from
 * the test process with window messages. The constructor fills process_, window_ and edit_ in that
 * order, and a step that fails leaves the later ones null. The destructor uses the same three to
 * decide how much there is to empty, close and wait for. Whatever notepad needs time for is polled
 * with WaitUntil, and messages that need its answer carry a time limit.
 */
#include "notepad_session.h"

namespace tapwright::testing {
namespace {

constexpr DWORD kStartTimeoutMs = 15000;
constexpr DWORD kCloseTimeoutMs = 5000;
constexpr DWORD kMessageTimeoutMs = 2000;
// How long the text must stay as expected: input still queued would change it within this time.
constexpr DWORD kSettleMs = 150;
// The Edit menu's Find command in Wine's notepad, as posting it shows.
constexpr WPARAM kFindCommand = 0x120;

struct WindowSearch {
  DWORD processId;
  HWND found;
};

struct DialogSearch {
  HWND owner;
  HWND found;
};

BOOL CALLBACK FindOwnedDialog(HWND window, LPARAM parameter) {
  auto& search = *reinterpret_cast<DialogSearch*>(parameter);
  wchar_t className[16];
  if (GetWindow(window, GW_OWNER) == search.owner && IsWindowVisible(window) &&
      GetClassNameW(window, className, 16) > 0 && lstrcmpW(className, L"#32770") == 0) {
    search.found = window;
    // FALSE ends EnumWindows early and also makes it return FALSE, so callers look at found and
    // not at its result.
    return FALSE;
  }
  return TRUE;
}

BOOL CALLBACK FindNotepadWindow(HWND window, LPARAM parameter) {
  auto& search = *reinterpret_cast<WindowSearch*>(parameter);
  DWORD processId = 0;
  GetWindowThreadProcessId(window, &processId);
  wchar_t className[64];
  if (processId == search.processId && IsWindowVisible(window) && GetClassNameW(window, className, 64) > 0 &&
      lstrcmpW(className, L"Notepad") == 0) {
    search.found = window;
    return FALSE;
  }
  return TRUE;
}

}  // namespace

NotepadSession::NotepadSession() {
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  // CreateProcessW may write into its command line, so this has to be an array and not a literal.
  wchar_t commandLine[] = L"notepad.exe";
  if (!CreateProcessW(nullptr, commandLine, nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                      &process_)) {
    // A null hProcess tells the destructor that there is nothing to close.
    process_ = {};
    return;
  }
  // Input idle does not promise a visible window yet, so the poll below still has to follow.
  WaitForInputIdle(process_.hProcess, kStartTimeoutMs);
  WindowSearch search{process_.dwProcessId, nullptr};
  WaitUntil(
      [&] {
        EnumWindows(FindNotepadWindow, reinterpret_cast<LPARAM>(&search));
        return search.found != nullptr;
      },
      kStartTimeoutMs);
  if (search.found == nullptr) return;
  window_ = search.found;
  edit_ = FindWindowExW(window_, nullptr, L"Edit", nullptr);
}

NotepadSession::~NotepadSession() {
  if (process_.hProcess == nullptr) return;
  // Clearing also resets the modified flag, so it must come before WM_CLOSE or the save prompt
  // would hold notepad open.
  if (edit_ != nullptr) Clear();
  if (window_ != nullptr) PostMessageW(window_, WM_CLOSE, 0, 0);
  if (WaitForSingleObject(process_.hProcess, kCloseTimeoutMs) != WAIT_OBJECT_0) {
    TerminateProcess(process_.hProcess, 1);
    // TerminateProcess only starts the end of the process; this waits for it.
    WaitForSingleObject(process_.hProcess, kCloseTimeoutMs);
  }
  CloseHandle(process_.hThread);
  CloseHandle(process_.hProcess);
}

std::wstring NotepadSession::Title() const {
  wchar_t title[256] = L"";
  GetWindowTextW(window_, title, 256);
  return title;
}

bool NotepadSession::Focus() {
  SetForegroundWindow(window_);
  const DWORD ours = GetCurrentThreadId();
  const DWORD theirs = GetWindowThreadProcessId(window_, nullptr);
  // SetFocus reaches only windows of a thread whose input state this thread shares.
  AttachThreadInput(ours, theirs, TRUE);
  SetFocus(edit_);
  AttachThreadInput(ours, theirs, FALSE);
  // The change of foreground and focus may take effect later, so both are read back until they
  // agree.
  return WaitUntil(
      [&] {
        GUITHREADINFO info{};
        info.cbSize = sizeof info;
        return GetForegroundWindow() == window_ && GetGUIThreadInfo(theirs, &info) && info.hwndFocus == edit_;
      },
      kMessageTimeoutMs);
}

std::wstring NotepadSession::Text() const {
  DWORD_PTR length = 0;
  if (!SendMessageTimeoutW(edit_, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, kMessageTimeoutMs, &length)) {
    return L"<no answer>";
  }
  // WM_GETTEXT counts the terminator in its buffer size but not in its result: "Hello" has length
  // 5, needs 6 and is cut back to 5 below.
  std::wstring text(length + 1, L'\0');
  DWORD_PTR copied = 0;
  SendMessageTimeoutW(edit_, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()), SMTO_ABORTIFHUNG,
                      kMessageTimeoutMs, &copied);
  text.resize(copied);
  return text;
}

void NotepadSession::Clear() {
  DWORD_PTR ignored = 0;
  SendMessageTimeoutW(edit_, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L""), SMTO_ABORTIFHUNG,
                      kMessageTimeoutMs, &ignored);
  SendMessageTimeoutW(edit_, EM_SETMODIFY, FALSE, 0, SMTO_ABORTIFHUNG, kMessageTimeoutMs, &ignored);
}

HWND NotepadSession::OpenFindDialog() {
  // Posted, so this thread does not wait while notepad handles the command.
  if (window_ == nullptr || !PostMessageW(window_, WM_COMMAND, kFindCommand, 0)) return nullptr;
  DialogSearch search{window_, nullptr};
  WaitUntil(
      [&] {
        EnumWindows(FindOwnedDialog, reinterpret_cast<LPARAM>(&search));
        return search.found != nullptr;
      },
      kStartTimeoutMs);
  return search.found;
}

std::wstring NotepadSession::WaitForText(const std::wstring& expected, DWORD timeoutMs) const {
  std::wstring text;
  DWORD matchedAt = 0;
  bool matched = false;
  WaitUntil(
      [&] {
        text = Text();
        if (text != expected) {
          // A mismatch starts the settle time over.
          matched = false;
          return false;
        }
        if (!matched) {
          matched = true;
          matchedAt = GetTickCount();
        }
        // Unsigned subtraction survives the wrap of the tick count: from 0xFFFFFFF0 to 0x90 it
        // gives 160 ms.
        return GetTickCount() - matchedAt >= kSettleMs;
      },
      timeoutMs);
  return text;
}

}  // namespace tapwright::testing
