/*
 * Looks up windows by class, process or control id, builds shell drop blocks, and shuts down
 * programs known by their process id. Top-level searches share Find, where EnumWindows hands each
 * window to Collect, which gathers matches in a Search on Find's stack. The wait repeats that
 * search until a window shows, and StartedProgram's destructor uses it to pick the windows that
 * get WM_CLOSE.
 */
#include "program_windows.h"

#include <cstring>
#include <string>

#include "wait_until.h"

namespace tapwright::testing {
namespace {

constexpr DWORD kShowTimeoutMs = 15000;
constexpr DWORD kCloseTimeoutMs = 5000;

struct Search {
  const wchar_t* className;  // nullptr: any
  DWORD processId;           // 0: any
  std::vector<HWND> found;
};

BOOL CALLBACK Collect(HWND window, LPARAM parameter) {
  auto& search = *reinterpret_cast<Search*>(parameter);
  DWORD processId = 0;
  GetWindowThreadProcessId(window, &processId);
  wchar_t className[256] = L"";
  GetClassNameW(window, className, 256);
  if (IsWindowVisible(window) && (search.processId == 0 || processId == search.processId) &&
      (search.className == nullptr || lstrcmpW(className, search.className) == 0)) {
    search.found.push_back(window);
  }
  return TRUE;
}

std::vector<HWND> Find(const wchar_t* className, DWORD processId) {
  Search search{className, processId, {}};
  EnumWindows(Collect, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

}  // namespace

std::vector<HWND> VisibleWindowsOfClass(const wchar_t* className) { return Find(className, 0); }

HWND FindById(HWND parent, int id) {
  struct Search {
    int id;
    HWND found;
  } search{id, nullptr};
  EnumChildWindows(
      parent,
      [](HWND child, LPARAM data) -> BOOL {
        auto* s = reinterpret_cast<Search*>(data);
        if (GetDlgCtrlID(child) != s->id) return TRUE;
        s->found = child;
        // FALSE ends the enumeration, so a later child with the same id cannot replace the first.
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

HGLOBAL DropBlock(const std::vector<std::wstring>& files) {
  std::wstring names;
  for (const std::wstring& file : files) names += file + L'\0';
  // For "a" and "bc" this gives a, NUL, b, c, NUL, NUL: 6 characters, 12 bytes after the header.
  names += L'\0';
  const SIZE_T size = sizeof(DROPFILES) + names.size() * sizeof(wchar_t);
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, size);
  auto* header = static_cast<DROPFILES*>(GlobalLock(block));
  header->pFiles = sizeof(DROPFILES);
  header->fWide = TRUE;
  std::memcpy(reinterpret_cast<char*>(header) + sizeof(DROPFILES), names.data(),
              names.size() * sizeof(wchar_t));
  GlobalUnlock(block);
  return block;
}

HWND WaitForWindowOf(DWORD processId, const wchar_t* className) {
  // Find takes 0 as any process, so a failed start would otherwise match a stranger's window.
  if (processId == 0) return nullptr;
  HWND window = nullptr;
  WaitUntil(
      [&] {
        const std::vector<HWND> found = Find(className, processId);
        window = found.empty() ? nullptr : found.front();
        return window != nullptr;
      },
      kShowTimeoutMs);
  return window;
}

StartedProgram::StartedProgram(DWORD processId)
    : processId_(processId),
      process_(processId == 0 ? nullptr : OpenProcess(SYNCHRONIZE | PROCESS_TERMINATE, FALSE, processId)) {}

StartedProgram::~StartedProgram() {
  // Null after id 0 or a failed OpenProcess; going on with id 0 would close every visible window
  // on the desktop.
  if (process_ == nullptr) return;
  // Posted, not sent, so a hung program cannot block the test here.
  for (const HWND window : Find(nullptr, processId_)) PostMessageW(window, WM_CLOSE, 0, 0);
  if (WaitForSingleObject(process_, kCloseTimeoutMs) != WAIT_OBJECT_0) {
    TerminateProcess(process_, 1);
    // TerminateProcess only begins the ending, so this waits for it, again with a limit.
    WaitForSingleObject(process_, kCloseTimeoutMs);
  }
  CloseHandle(process_);
}

}  // namespace tapwright::testing
