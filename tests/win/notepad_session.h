#pragma once
#include <windows.h>

#include <string>

#include "wait_until.h"

namespace tapwright::testing {

// Wine's own notepad, started for one test and always closed again, without a save prompt.
class NotepadSession {
 public:
  // Starts notepad and waits a bounded time for its window; check ready() before use.
  NotepadSession();
  ~NotepadSession();
  NotepadSession(const NotepadSession&) = delete;
  NotepadSession& operator=(const NotepadSession&) = delete;

  bool ready() const { return window_ != nullptr && edit_ != nullptr; }
  HWND window() const { return window_; }
  HWND edit() const { return edit_; }
  DWORD processId() const { return process_.dwProcessId; }
  std::wstring Title() const;

  // Brings notepad to the foreground with the focus in its Edit; false when that did not happen in time.
  bool Focus();
  std::wstring Text() const;
  // Empties the Edit and clears its modified flag.
  void Clear();
  // Opens notepad's Find dialog, an owned top-level #32770, and waits a bounded time for it; nullptr when it
  // did not show.
  HWND OpenFindDialog();
  // Polls until the text equals expected and has stayed so for a short moment, or the time is up;
  // returns the text last seen.
  std::wstring WaitForText(const std::wstring& expected, DWORD timeoutMs = 5000) const;

 private:
  PROCESS_INFORMATION process_{};
  HWND window_ = nullptr;
  HWND edit_ = nullptr;
};

}  // namespace tapwright::testing
