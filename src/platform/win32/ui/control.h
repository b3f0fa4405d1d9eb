#pragma once
#include <windows.h>

#include <span>
#include <vector>

#include "platform/win32/ui/bound_window.h"
#include "platform/win32/ui/unique_handle.h"

namespace tapwright {

// The base of a small wrapper that owns one child control. The parent passes its WM_COMMAND and WM_NOTIFY to
// ReflectCommand and ReflectNotify, which hand them to the wrapper of the control that sent them, so the
// parent needs no switch over its controls. The wrapper destroys its control when it goes first, and lets go
// of it when the control goes first (with its parent). The wrappers of a thread are found in a table of that
// thread, without asking the system about the window: a tree of thousands of nodes sends one notification a
// node when it is emptied.
class Control {
 public:
  Control() = default;
  virtual ~Control();
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;

  // Null before Create and after the control is gone.
  HWND Window() const { return window_.get(); }
  void SetEnabled(bool enabled);
  void SetFont(HFONT font);

 protected:
  // Takes a control just made, whose parent's reflection is to find this wrapper. notifications: the
  // WM_NOTIFY codes OnNotify takes; no other code reaches it. On failure the control is destroyed.
  bool Adopt(HWND control, std::span<const UINT> notifications = {});

  // A notification code the control sent its parent with WM_COMMAND; true when handled.
  virtual bool OnCommand(int code);
  // WM_NOTIFY from the control, with one of the codes given to Adopt; true when handled, with the parent's
  // answer in result.
  virtual bool OnNotify(const NMHDR& header, LRESULT& result);
  // A message to the control before its own procedure sees it; true when taken, with the answer in result.
  virtual bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);

 private:
  friend class ReplacedWindowProcedure<Control>;
  friend bool ReflectCommand(WPARAM wParam, LPARAM lParam);
  friend bool ReflectNotify(LPARAM lParam, LRESULT& result);

  LRESULT HandleReplacedMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  void OnControlDestroyed();
  // Takes this wrapper out of the thread's table.
  void Unlist();

  UniqueWindow window_;
  std::vector<UINT> notifications_;
  // Replaced rather than subclassed: a tree of thousands of nodes is filled with a message a node, and
  // comctl32's subclassing makes each cost Wine some 30 us.
  ReplacedWindowProcedure<Control> procedure_;
};

// For a parent's WM_COMMAND: true when the control that sent it has a wrapper and that wrapper handled it.
// Menu and accelerator commands, which come from no control, are never handled here.
bool ReflectCommand(WPARAM wParam, LPARAM lParam);

// For a parent's WM_NOTIFY: true when the sender's wrapper handled it; result is then the parent's answer.
bool ReflectNotify(LPARAM lParam, LRESULT& result);

}  // namespace tapwright
