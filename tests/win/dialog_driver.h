#pragma once
#include <windows.h>

#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace tapwright::testing {

// Answers the dialogs this process shows, from a thread of its own, while the test's thread sits in the call
// that shows them. It is also a watchdog: from the deadline on it cancels every dialog of this process, so
// a dialog the script did not expect, or one that never shows, cannot hang the run.
class DialogDriver {
 public:
  using Script = std::function<void(DialogDriver&)>;
  explicit DialogDriver(Script script, DWORD deadlineMs = 20000);
  ~DialogDriver();
  DialogDriver(const DialogDriver&) = delete;
  DialogDriver& operator=(const DialogDriver&) = delete;

  // For the script: the next visible dialog of this process that it has not been given before; nullptr when
  // none shows within timeoutMs or the deadline passes.
  HWND WaitForNewDialog(DWORD timeoutMs);
  // What the script saw and did, for the test to compare when the call has returned.
  void Note(std::string event);
  std::vector<std::string> Log();
  bool WatchdogFired() const { return watchdogFired_; }

 private:
  void Run(const Script& script);
  bool PastDeadline() const;

  const DWORD start_;
  const DWORD deadlineMs_;
  std::atomic<bool> stop_ = false;
  std::atomic<bool> watchdogFired_ = false;
  std::vector<HWND> given_;
  std::mutex mutex_;
  std::vector<std::string> log_;
  std::thread thread_;
};

// The visible dialogs (#32770) of this process.
std::vector<HWND> DialogsOfThisProcess();
std::string TextOfWindow(HWND window);

// The file name box of a file dialog: the combo box of newer templates or the edit box of older ones.
HWND FileNameBox(HWND dialog);
bool TypeFileName(HWND dialog, std::wstring_view name);
// Chooses an entry of the file type list, counted from 0, as a click in the list would.
bool ChooseFileType(HWND dialog, int index);
// As a click on the button with this id.
void PressButton(HWND dialog, int id);

}  // namespace tapwright::testing
