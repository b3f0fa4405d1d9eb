/*
 * Answers file dialogs and other #32770 windows from a second thread while the test's thread is
 * blocked showing them. The constructor starts that thread, which runs the script once and then
 * polls until the destructor sets stop_, cancelling whatever dialogs it finds after the deadline.
 * The script gets each dialog from WaitForNewDialog and works it with the free functions, which
 * send or post window messages. Only the log is guarded by the mutex; given_ belongs to the
 * script's thread.
 */
#include "dialog_driver.h"

#include <algorithm>

#include "platform/win32/wide_text.h"

namespace tapwright::testing {
namespace {

// Control ids of the common file dialog's templates.
constexpr int kFileTypeList = 0x470;   // cmb1
constexpr int kFileNameCombo = 0x47C;  // cmb13
constexpr int kFileNameEdit = 0x480;   // edt1

bool IsClass(HWND window, const wchar_t* className) {
  wchar_t name[64];
  return GetClassNameW(window, name, 64) > 0 && lstrcmpiW(name, className) == 0;
}

BOOL CALLBACK CollectDialog(HWND window, LPARAM parameter) {
  DWORD processId = 0;
  GetWindowThreadProcessId(window, &processId);
  if (processId == GetCurrentProcessId() && IsWindowVisible(window) && IsClass(window, L"#32770")) {
    reinterpret_cast<std::vector<HWND>*>(parameter)->push_back(window);
  }
  return TRUE;
}

BOOL CALLBACK FindVisibleEdit(HWND window, LPARAM parameter) {
  if (IsWindowVisible(window) && IsClass(window, L"Edit")) {
    *reinterpret_cast<HWND*>(parameter) = window;
    // Ends the enumeration, so the first visible edit box wins.
    return FALSE;
  }
  return TRUE;
}

}  // namespace

// thread_ is the last member declared, so all that Run touches exists before the thread starts.
DialogDriver::DialogDriver(Script script, DWORD deadlineMs)
    : start_(GetTickCount()),
      deadlineMs_(deadlineMs),
      thread_([this, script = std::move(script)] { Run(script); }) {}

// Setting stop_ ends a wait or the watchdog loop at its next check; join still waits for the
// script to return.
DialogDriver::~DialogDriver() {
  stop_ = true;
  thread_.join();
}

void DialogDriver::Run(const Script& script) {
  script(*this);
  while (!stop_) {
    if (PastDeadline()) {
      for (const HWND dialog : DialogsOfThisProcess()) {
        watchdogFired_ = true;
        // Posted, not sent, so this thread never waits for the dialog's own.
        PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
      }
    }
    Sleep(20);
  }
}

// The unsigned difference survives the tick counter's wrap: from 0xFFFFFF00 to 0x100 it is still
// 512 ms.
bool DialogDriver::PastDeadline() const { return GetTickCount() - start_ >= deadlineMs_; }

HWND DialogDriver::WaitForNewDialog(DWORD timeoutMs) {
  const DWORD since = GetTickCount();
  while (!stop_ && !PastDeadline() && GetTickCount() - since < timeoutMs) {
    for (const HWND dialog : DialogsOfThisProcess()) {
      if (std::find(given_.begin(), given_.end(), dialog) != given_.end()) continue;
      given_.push_back(dialog);
      return dialog;
    }
    Sleep(10);
  }
  return nullptr;
}

void DialogDriver::Note(std::string event) {
  std::lock_guard lock(mutex_);
  log_.push_back(std::move(event));
}

std::vector<std::string> DialogDriver::Log() {
  std::lock_guard lock(mutex_);
  return log_;
}

std::vector<HWND> DialogsOfThisProcess() {
  std::vector<HWND> dialogs;
  EnumWindows(CollectDialog, reinterpret_cast<LPARAM>(&dialogs));
  return dialogs;
}

std::string TextOfWindow(HWND window) {
  wchar_t text[512] = {};
  GetWindowTextW(window, text, 512);
  return WideToUtf8(text);
}

HWND FileNameBox(HWND dialog) {
  if (const HWND combo = GetDlgItem(dialog, kFileNameCombo); combo != nullptr && IsWindowVisible(combo)) {
    return combo;
  }
  // A template may hold a control but keep it hidden, so each candidate must be visible before the
  // search falls through to any edit box.
  if (const HWND edit = GetDlgItem(dialog, kFileNameEdit); edit != nullptr && IsWindowVisible(edit))
    return edit;
  HWND edit = nullptr;
  EnumChildWindows(dialog, FindVisibleEdit, reinterpret_cast<LPARAM>(&edit));
  return edit;
}

bool TypeFileName(HWND dialog, std::wstring_view name) {
  const HWND box = FileNameBox(dialog);
  if (box == nullptr) return false;
  const std::wstring text(name);
  return SendMessageW(box, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str())) == TRUE;
}

bool ChooseFileType(HWND dialog, int index) {
  const HWND list = GetDlgItem(dialog, kFileTypeList);
  // CB_SETCURSEL answers with the index it set, or CB_ERR when out of range. It notifies no one,
  // hence the messages below.
  if (list == nullptr || SendMessageW(list, CB_SETCURSEL, index, 0) != index) return false;
  // A click sends both; some dialogs act on the one, some on the other.
  for (const WORD notification : {CBN_SELCHANGE, CBN_SELENDOK}) {
    SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(kFileTypeList, notification), reinterpret_cast<LPARAM>(list));
  }
  return true;
}

void PressButton(HWND dialog, int id) {
  PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
               reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}

}  // namespace tapwright::testing
